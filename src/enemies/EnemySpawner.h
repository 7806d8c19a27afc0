#pragma once
// Marks where an enemy appears. At start it makes its enemy (only for the
// mech it is meant for) and keeps it hidden underneath; the moment the
// spawner comes into view the enemy is let go, a little further out from the
// screen centre and, with `groundMe`, on the ground below. A continue hands
// living spawned enemies back ("EnemyReturned"), which arms it again.
#include <string>
#include <vector>

#include "enemies/GunDropperSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace engine {
class Camera;
}

namespace vorlan {

class EnemySpawner : public GunDropperSource {
public:
    enum class AppearOn { Both = 0, BehemothOnly = 1, PhoenixOnly = 2 };

    engine::TemplateRef enemyPrefab;
    AppearOn myAppearOn = AppearOn::Both;
    bool groundMe = false;
    // floorMask and the three gun kinds come from GunDropperSource.
    engine::ObjectRef enemy;  // armed: the enemy waiting to be let go
    engine::Vec3 spawnPos;
    engine::Ref<engine::Camera> cam;
    bool spawnWithOffset = true;
    bool turretAnim = false;

    static constexpr float kOffset = 2;
    static constexpr float kSkipUnfold = 9999;

    // Whether this spawner makes its enemy for a mech of that size (VorlanSize number).
    static bool AppearsFor(AppearOn on, int mechSize);

    void Start() override;
    void OnBecameVisible() override;
    void Release();
    void EnemyReturned(engine::Value enemyObject);
};

// A level-design aid: counts the spawners below it by the mech they are for.
class EnemySpawnerDebug : public engine::Component {
public:
    std::vector<engine::Ref<EnemySpawner>> enemySpawners;
    std::vector<std::string> enemyType;
    int both = 0, behemothOnly = 0, phoenixOnly = 0;
    // Declared for the tally but never filled.
    int flyingTurrets = 0, flooredTurrets = 0, walkingMechs = 0, kamikazes = 0, wheelies = 0, bombies = 0;

    static constexpr float kDelay = 0.1f;

    void Start() override;
    void Go();
};

}  // namespace vorlan
