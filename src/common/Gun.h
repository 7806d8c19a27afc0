#pragma once
// One kind of gun: what each shot does and how much ammunition it starts with.
#include <string>

#include "platform/core/FieldTraits.h"

namespace vorlan {

struct Gun {
    int damage = 0;      // per bullet, or per laser tick
    float rate = 0;      // seconds between shots while fire is held
    int bullets = 0;     // ammunition at level start before upgrades
    float spray = 0;     // random spread of the direction
    float speed = 0;     // bullet speed
    bool homing = false; // steers toward the nearest enemy
    bool bomb = false;   // the hit is an explosion

    constexpr Gun() = default;
    constexpr Gun(int damage_, float rate_, int bullets_, float spray_, float speed_, bool homing_,
                  bool bomb_)
        : damage(damage_), rate(rate_), bullets(bullets_), spray(spray_), speed(speed_),
          homing(homing_), bomb(bomb_) {}
    constexpr bool operator==(const Gun&) const = default;
};

}  // namespace vorlan

// A Gun field in data is an object with any of its seven members, e.g.
// {"damage": 12, "rate": 0.5}; members left out keep their value.
template <>
struct engine::FieldTraits<vorlan::Gun> {
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "Gun"; }
    static bool Read(const Json& j, vorlan::Gun& out, FieldContext& ctx, std::string& err);
};
