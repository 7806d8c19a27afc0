/*
 * Prepares an enemy early and lets it go when the spawner is first seen. Start makes the copy and
 * hides it; OnBecameVisible leads to Release, which places and activates it. The `enemy` reference
 * is the armed state: Release does nothing while it is null and clears it when done, and
 * EnemyReturned fills it again.
 */
#include "enemies/EnemySpawner.h"

#include <algorithm>

#include "enemies/ETurrentAI.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace vorlan {

using engine::Vec3;

namespace {
// The enum is registered before the type that has a field of it. The casts are needed because
// floorMask and the gun kinds are inherited, so their member pointers have the base class's type.
const auto reg = [] {
    engine::RegisterEnum<EnemySpawner::AppearOn>({{"Both", 0}, {"BehemothOnly", 1}, {"PhoenixOnly", 2}});
    return engine::RegisterType<EnemySpawner>("EnemySpawner")
        .Field("enemyPrefab", &EnemySpawner::enemyPrefab)
        .Field("myAppearOn", &EnemySpawner::myAppearOn)
        .Field("groundMe", &EnemySpawner::groundMe)
        .Field("floorMask", static_cast<unsigned EnemySpawner::*>(&EnemySpawner::floorMask))
        .Field("bGunDropperType", static_cast<GunType EnemySpawner::*>(&EnemySpawner::bGunDropperType))
        .Field("fGunDropperType", static_cast<GunType EnemySpawner::*>(&EnemySpawner::fGunDropperType))
        .Field("pGunDropperType", static_cast<GunType EnemySpawner::*>(&EnemySpawner::pGunDropperType))
        .Field("spawnWithOffset", &EnemySpawner::spawnWithOffset)
        .Field("turretAnim", &EnemySpawner::turretAnim)
        .Op("Release", &EnemySpawner::Release)
        .Op("EnemyReturned", &EnemySpawner::EnemyReturned);
}();
const auto regDebug = engine::RegisterType<EnemySpawnerDebug>("EnemySpawnerDebug").Op("Go", &EnemySpawnerDebug::Go);

constexpr int kLarge = 2;  // VorlanSize::Large
}  // namespace

bool EnemySpawner::AppearsFor(AppearOn on, int mechSize) {
    switch (on) {
        case AppearOn::Both: return true;
        case AppearOn::BehemothOnly: return mechSize == kLarge;
        // Every size but Large counts here, not one particular size.
        case AppearOn::PhoenixOnly: return mechSize != kLarge;
    }
    return false;
}

void EnemySpawner::Start() {
    cam = engine::Camera::main();
    if (!enemyPrefab) {
        engine::log::Warn("EnemySpawner \"", gameObject().name(), "\" has no enemy to make; it stays empty");
        return;
    }
    // For the wrong mech `enemy` stays null, which turns Release into a no-op.
    if (!AppearsFor(myAppearOn, WalkerLink::Size())) return;
    engine::Object* made = world().Instantiate(enemyPrefab, transform().position(), engine::Quat::Identity());
    if (!made) return;
    made->transform().SetParent(&transform(), true);
    enemy = made;
    made->SetActive(false);
}

void EnemySpawner::OnBecameVisible() { Release(); }

void EnemySpawner::Release() {
    engine::Object* e = enemy.get();
    if (!e) return;
    const Vec3 pos = transform().position();
    spawnPos = pos;
    // The camera's z is dropped, so for a spawner at z 0 the push stays in the plane. With the
    // camera at (0, 0, -10) and the spawner at (3, 4, 0), the direction is (0.6, 0.8, 0) and the
    // enemy appears at (4.2, 5.6, 0).
    if (spawnWithOffset) {
        engine::Camera* c = cam.get();
        if (!c) c = engine::Camera::main();
        const Vec3 cp = c ? c->transform().position() : pos;
        const Vec3 d = pos - Vec3{cp.x, cp.y, 0};
        // Exactly at the view's centre there is no "further out": no offset.
        if (d.x != 0 || d.y != 0 || d.z != 0) spawnPos = pos + d.Normalized() * kOffset;
    }
    // Placed before activation, so code that runs on activation already sees the spawn position.
    e->transform().SetPosition(spawnPos);
    e->SetActive(true);
    if (groundMe) {
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast({spawnPos.x, spawnPos.y}, {0, -1}, engine::kInfiniteCast, floorMask);
        // With no floor below, the enemy stays at spawnPos, which keeps the ungrounded point
        // either way.
        if (hit) e->transform().SetPosition({hit.point.x, hit.point.y, 0});
    }
    // Applies only to enemies with an ETurrentAI, and only to the first animator found.
    if (!turretAnim && e->GetComponentInChildren<ETurrentAI>()) {
        if (auto* a = e->GetComponentInChildren<engine::Animator>()) {
            a->speed = kSkipUnfold;
            a->SetEnabled(false);
        }
    }
    // Disarms the spawner, so coming into view again does not move an enemy already let go.
    enemy = nullptr;
}

void EnemySpawner::EnemyReturned(engine::Value enemyObject) {
    // A value that holds no object leaves the spawner as it was. The enemy is not moved here; the
    // next Release places it.
    if (engine::Object* e = enemyObject.AsObject()) enemy = e;
}

void EnemySpawnerDebug::Start() { Invoke("Go", kDelay); }

// Adds to the lists and counts without clearing them, so a second call would count each spawner
// twice.
void EnemySpawnerDebug::Go() {
    std::vector<EnemySpawner*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (EnemySpawner* s : found) {
        enemySpawners.emplace_back(s);
        enemyType.push_back(s->enemyPrefab.name);
        switch (s->myAppearOn) {
            case EnemySpawner::AppearOn::Both: ++both; break;
            case EnemySpawner::AppearOn::BehemothOnly: ++behemothOnly; break;
            case EnemySpawner::AppearOn::PhoenixOnly: ++phoenixOnly; break;
        }
    }
    // Sorting groups equal names, but the entries no longer line up by index with enemySpawners.
    std::sort(enemyType.begin(), enemyType.end());
}

}  // namespace vorlan
