#pragma once
// The normal state's shooting step, run once per frame after all updates:
// the fire-rate countdown, the Behemoth's held guns and its cannon on
// release, the Phoenix's guns, pooled bullets and muzzle flashes, sounds and
// screen shake. Other states never shoot.
#include <string_view>

#include "common/Enums.h"
#include "common/Gun.h"
#include "platform/core/Math.h"

namespace engine {
class Object;
}

namespace vorlan {

class Bullet;
class NormalState;
class VorlanControl;

namespace guns {

// Screen shake per shot.
inline constexpr float kPistolTrauma = 0.1f;   // added
inline constexpr float kRapidTrauma = 0.1f;    // the least it is raised to
inline constexpr float kCannonTrauma = 0.3f;   // added
// The spread gun's three bullets fly this many aim steps apart.
inline constexpr float kSpreadStep = 1;
// The beam: its reach, the damage box's height and depth, and the length of
// its stretched graphic at scale 1.
inline constexpr float kLaserReach = 40;
inline constexpr float kLaserWidth = 0.9f;
inline constexpr float kLaserDepth = 0.4f;
inline constexpr float kLaserArtLength = 6.6f;
inline constexpr float kLaserMinLength = 0.01f;

void ShootStep(NormalState& s, VorlanControl& c);

// Takes a bullet of `tag` from the pool, places it at the muzzle with the
// record's values and `damage`, arms the state's fire-rate timer and
// activates it. Null (and nothing changes) when the pool has none.
Bullet* PrepareBullet(NormalState& s, std::string_view tag, const Gun& record, int damage, float angle,
                      bool homing, bool bomb);

// A pooled flash at the muzzle, if the pool has one free.
engine::Object* MuzzleFlash(const NormalState& s, std::string_view tag);

}  // namespace guns
}  // namespace vorlan
