/*
 * Fires pooled bullets, homing shots and missiles at enemies in a test world and checks how they
 * fly, what they hurt and when they switch off. Templates are written as JSON into a temporary
 * folder and loaded from there; Pools() turns them into pooled objects and has to run before
 * Fire(), which takes its bullet from the shared pool. Missiles skip the pool and are assembled by
 * Launch(). Frames() then advances the world by 0.02 s steps, and the tests read the outcome from
 * enemy health, the pool lists and the static screen trauma, which SetUp resets.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "EnemyTestWorld.h"
#include "common/GVars.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Bullet.h"
#include "player/PhoenixMissile.h"
#include "common/BulletPooler.h"
#include "common/ObjectPooler.h"

namespace enemytest {
namespace {

using vorlan::Bullet;
using vorlan::BulletPooler;
using vorlan::ObjectPooler;

// A pooled bullet, a spark and an impact as data, the way the game's templates are.
const char* kBulletTemplate = R"({"name": "TestBullet", "layer": "Default", "components": [
    {"type": "Rigidbody2D", "mass": 0.001, "gravityScale": 0},
    {"type": "CircleCollider2D", "radius": 30},
    {"type": "ShapeRenderer", "art": "TestEnemyArt", "part": "body"},
    {"type": "Bullet", "impact": "TestImpact"}]})";
// An object without components is enough, since the tests only look at whether it is active and
// where it is. The bullet template refers to it by name.
const char* kImpactTemplate = R"({"name": "TestImpact", "components": []})";
// Tag and name differ on purpose of the lookup: Take("BulletHit") can only find this object
// through its tag.
const char* kSparkTemplate = R"({"name": "TestSpark", "tag": "BulletHit", "components": []})";

class Projectiles : public EnemyWorld {
protected:
    BulletPooler* bullets = nullptr;
    ObjectPooler* objects = nullptr;

    std::filesystem::path dir;

    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files. Trauma and EnemyHealth::Pool are static, so values left by an earlier test
    // have to be cleared.
    void SetUp() override {
        EnemyWorld::SetUp();
        dir = std::filesystem::temp_directory_path() / ("vorlan-projectiles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "templates");
        world.SetAssetRoot(dir.string());
        vorlan::GVars::trauma = 0;
        EnemyHealth::Pool.clear();
    }
    // The world is torn down before its asset folder goes. Passing an error code makes remove_all
    // report a failure there instead of throwing.
    void TearDown() override {
        EnemyWorld::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Writes a template file and loads it as the game would.
    std::shared_ptr<const ObjectTemplate> Template(const char* name, const char* text) {
        Write(name, text);
        // The bullet template names TestImpact as its impact, so that file is put on disk before
        // the bullet is loaded.
        if (std::string(name) == "TestBullet") Write("TestImpact", kImpactTemplate);
        std::string err;
        auto t = world.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        return t;
    }
    void Write(const std::string& name, const char* text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadTemplate reads it.
        std::ofstream(dir / "templates" / (name + ".json")) << text;
    }
    vorlan::BulletPoolItem BulletItem(const char* name, const char* text, int amount, bool expand) {
        vorlan::BulletPoolItem item;
        item.objectToPool = {name, Template(name, text)};
        item.amountToPool = amount;
        item.shouldExpand = expand;
        return item;
    }
    // The item lists are set before the one frame at the end, in which the poolers start and
    // create their objects. Before that frame there is nothing to take. The order of b is the
    // order of pooledObjects, which some tests index directly.
    void Pools(std::vector<vorlan::BulletPoolItem> b, std::vector<vorlan::ObjectPoolItem> o = {}) {
        Object* holder = world.CreateObject("Pools");
        bullets = holder->AddComponent<BulletPooler>();
        bullets->itemsToPool = std::move(b);
        objects = holder->AddComponent<ObjectPooler>();
        objects->itemsToPool = std::move(o);
        Frames(1);
    }
    // Takes a bullet, sets it as a shooter would and fires it from `at`.
    Bullet* Fire(Vec3 at, float speed, float angle = 0, int damage = 10, bool bomb = false) {
        // Take does not reserve the bullet; it counts as free until SetActive(true). All flight
        // values are therefore set first and activation comes last, as the shot. Homing is not a
        // parameter: tests set it on the returned bullet before the next frame.
        Object* o = BulletPooler::Take("TestBullet");
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        o->transform().SetPosition(at);
        auto* b = o->GetComponent<Bullet>();
        b->speed = speed;
        b->spray = 0;
        b->angle = angle;
        b->damage = damage;
        b->bomb = bomb;
        o->SetActive(true);
        return b;
    }
    // The default layer 10 is the enemy layer. The box is 1 wide, so a target at x = 3 has its
    // face at 2.5, where a bullet from the origin meets it.
    EnemyHealth* Target(Vec3 pos, int layer = 10, int maxHealth = 100) {
        EnemyHealth* h = MakeEnemy(maxHealth, 0, pos);
        h->gameObject().SetLayer(layer);
        h->gameObject().AddComponent<BoxCollider2D>()->size = {1, 3};
        return h;
    }
};

TEST_F(Projectiles, PoolsHandOutFreeObjectsInCreationOrderAndEmptyPoolsNone) {
    vorlan::ObjectPoolItem spark;
    spark.objectToPool = {"TestSpark", Template("TestSpark", kSparkTemplate)};
    spark.amountToPool = 2;
    vorlan::ObjectPoolItem empty;  // skipped
    Pools({BulletItem("TestBullet", kBulletTemplate, 2, false), BulletItem("TestImpact", kImpactTemplate, 1, true)},
          {spark, empty});
    ASSERT_EQ(BulletPooler::SharedInstance, bullets);
    // Two bullets and one impact. They start inactive and stay children of the pooler.
    ASSERT_EQ(bullets->pooledObjects.size(), 3u);
    for (auto& ref : bullets->pooledObjects) {
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->transform().parent(), &bullets->transform());
    }
    // Asking twice without activating gives the same object, because a pool finds free objects by
    // their inactive state alone. There is no separate call to return one; SetActive(false) does
    // it.
    Object* first = bullets->GetPooledObject("TestBullet");
    EXPECT_EQ(first, bullets->pooledObjects[0].get());
    EXPECT_EQ(first->name(), "TestBullet");
    EXPECT_EQ(bullets->GetPooledObject("TestBullet"), first) << "free until activated";
    first->SetActive(true);
    Object* second = bullets->GetPooledObject("TestBullet");
    EXPECT_EQ(second, bullets->pooledObjects[1].get());
    second->SetActive(true);
    EXPECT_EQ(bullets->GetPooledObject("TestBullet"), nullptr) << "all in use and no expanding";
    EXPECT_EQ(bullets->GetPooledObject("Unknown"), nullptr);
    first->SetActive(false);
    EXPECT_EQ(bullets->GetPooledObject("TestBullet"), first) << "deactivation returns it";

    // With the only impact in use, the expanding item adds a new inactive object to the list,
    // which grows from 3 to 4. The bullets above had no such permission and gave nullptr.
    bullets->GetPooledObject("TestImpact")->SetActive(true);
    Object* grown = bullets->GetPooledObject("TestImpact");
    ASSERT_NE(grown, nullptr) << "an expanding item makes one more";
    EXPECT_EQ(bullets->pooledObjects.size(), 4u);
    EXPECT_EQ(grown->name(), "TestImpact");
    EXPECT_FALSE(grown->activeSelf());

    Object* s = ObjectPooler::Take("BulletHit");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(objects->pooledObjects.size(), 2u);
    s->SetActive(true);
    ObjectPooler::Take("BulletHit")->SetActive(true);
    EXPECT_EQ(ObjectPooler::Take("BulletHit"), nullptr);
    EXPECT_EQ(ObjectPooler::Take("TestSpark"), nullptr) << "the object pool goes by tag, not name";
}

TEST_F(Projectiles, ABulletFliesAtItsAngleInFifteenDegreeSteps) {
    Pools({BulletItem("TestBullet", kBulletTemplate, 1, false)});
    // Angles count in steps of 15 degrees: 2 is 30 degrees and gives about (17.3, 10), 6 is
    // straight up, and -3 is 45 degrees downward.
    for (float angle : {0.0f, 2.0f, 6.0f, -3.0f}) {
        SCOPED_TRACE(angle);
        Bullet* b = Fire({0, 0, 0}, 20, angle);
        Frames(5);
        Vec2 v = b->rb->velocity();
        float rad = 15 * angle * 3.14159265f / 180;
        EXPECT_NEAR(v.x, 20 * std::cos(rad), 0.05f);  // impulse 0.02 on a 0.001 body
        EXPECT_NEAR(v.y, 20 * std::sin(rad), 0.05f);
        // The template's circle has a radius of 30, so it depends on this scale to reach its size
        // in the world.
        EXPECT_NEAR(b->transform().localScale().x, Bullet::kScale, 1e-6f);
        // The pool holds one bullet and cannot grow, so it must be switched off before the next
        // round can fire.
        b->TurnOff();
    }
}

TEST_F(Projectiles, ABulletHitsAnEnemyOnceShowsItsImpactAndReturnsAfterOneSecond) {
    Pools({BulletItem("TestBullet", kBulletTemplate, 1, false)});
    EnemyHealth* enemy = Target({3, 0, 0});
    Frames(1);
    Bullet* b = Fire({0, 0, 0}, 20, 0, 10);
    // At 20 units a second the bullet moves 0.4 per frame and reaches the face at 2.5 after about
    // 6 frames. The rest of the 15 would expose a second hit.
    Frames(15);
    EXPECT_EQ(enemy->health, 90) << "one hit";
    auto* journal = enemy->GetComponent<MessageJournal>();
    EXPECT_EQ(journal->Count("HurtAction"), 1);
    EXPECT_EQ(journal->Count("KnockbackAction"), 1);
    ASSERT_TRUE(b->myImpact);
    EXPECT_TRUE(b->myImpact->activeSelf()) << "its impact shows";
    EXPECT_NEAR(b->myImpact->transform().position().x, 2.5f, 0.2f);
    EXPECT_TRUE(b->gameObject().activeSelf());
    // After the hit the bullet object stays active for its last second, but with its collider off
    // it can touch nothing more.
    EXPECT_FALSE(b->col->enabled());
    Frames(40);  // under a second after the hit
    EXPECT_TRUE(b->gameObject().activeSelf());
    Frames(15);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "back in its pool";
    // The pool's only bullet can be taken again, which shows that switching off was all its return
    // needed.
    EXPECT_EQ(BulletPooler::Take("TestBullet"), &b->gameObject());
}

TEST_F(Projectiles, WhatABulletDoesDependsOnTheLayerItTouches) {
    struct Case {
        const char* name;
        int layer;
        bool damaged, impact, spent;
    };
    const Case cases[] = {{"enemy", 10, true, true, true},
                          {"floor", 9, false, true, true},
                          {"stalactite", 12, false, true, true},
                          {"other", 0, false, false, false}};
    Pools({BulletItem("TestBullet", kBulletTemplate, 1, false)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each target carries an EnemyHealth whatever its layer, so an unhurt one shows that the
        // bullet goes by layer and not by component.
        EnemyHealth* thing = Target({3, 0, 0}, c.layer);
        Frames(1);
        Bullet* b = Fire({0, 0, 0}, 20);
        Frames(15);
        EXPECT_EQ(thing->health < 100, c.damaged);
        EXPECT_EQ(b->myImpact->activeSelf(), c.impact);
        EXPECT_EQ(b->spent(), c.spent);
        // Resets the round by hand. The impact must be hidden so the next check starts from false,
        // and the bullet that hit nothing is still flying and would leave the pool empty. The
        // extra frame lets the destroyed target disappear.
        b->myImpact->SetActive(false);
        b->TurnOff();
        world.Destroy(&thing->gameObject());
        Frames(1);
    }
}

TEST_F(Projectiles, ABombHurtsEveryoneInRangeLessWithDistanceAndShakesTheScreen) {
    vorlan::BulletPoolItem boom = BulletItem("CannonExplosion", R"({"name": "CannonExplosion", "components": []})", 1, false);
    // The bullet comes first, so the explosion is pooledObjects[1], which is read further down.
    Pools({BulletItem("TestBullet", kBulletTemplate, 1, false), boom});
    // The bomb stops on the wall: its front face at x = 0.5, the bullet's radius 0.105.
    Object* wall = world.CreateObject("Wall");
    wall->SetLayer(9);
    wall->transform().SetPosition({1, 0, 0});
    wall->AddComponent<BoxCollider2D>()->size = {1, 1};
    // The bullet's centre stops one radius short of the wall: 0.5 - 0.105 = 0.395. The enemies
    // stand directly above this point, so their y is their distance from the blast.
    const float stopX = 0.395f;
    struct Case {
        float distance;
        int health;  // of 100
    };
    // At distance 2 the damage is 20 - 0.67 = 19.33, cut to 19, which leaves 81. At 2.9 it is
    // 19.03 and again 19. At 4 the enemy is out of range; the formula alone would still have taken
    // 18.
    const Case cases[] = {{2, 81}, {2.9f, 81}, {4, 100}};
    std::vector<EnemyHealth*> enemies;
    for (const Case& c : cases) {
        enemies.push_back(Target({stopX, c.distance, 0}));
        // Small boxes keep the enemies out of the bullet's path and their edges close to the
        // listed distance. The default height of 3 would bring the one at 4 down to 2.5.
        enemies.back()->gameObject().GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    }
    Frames(1);
    Bullet* b = Fire({0, 0, 0}, 10, 0, 20, true);
    Frames(10);
    ASSERT_TRUE(b->spent());
    EXPECT_NEAR(b->transform().position().x, stopX, 0.05f);
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_EQ(enemies[i]->health, cases[i].health);  // 20 - distance / 3, truncated
    }
    Object* explosion = bullets->pooledObjects[1].get();
    EXPECT_TRUE(explosion->activeSelf());
    EXPECT_NEAR(explosion->transform().position().x, 0.5f, 0.05f) << "at the contact point";
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0.4f);
    EXPECT_TRUE(b->gameObject().activeSelf());
    // The bomb hits the wall within the first few frames, so by now more than 0.5 s have passed.
    // An ordinary bullet would still have to wait out its full second.
    Frames(25);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "0.5 s later it is back in its pool";
}

// ---------------------------------------------------------------- homing

TEST_F(Projectiles, AFastHomingShotKeepsItsFullSpeedAndStillStopsAtAThinEnemy) {
    Pools({BulletItem("TestBullet", kBulletTemplate, 1, false)});
    EnemyHealth* thin = Target({70, 0, 0});
    // At 5.6 units per frame the shot could jump clean over a box 0.2 wide, so a hit here depends
    // on the path between two positions being checked. The near face is at 70 - 0.1 = 69.9.
    thin->GetComponent<BoxCollider2D>()->size = {0.2f, 3};
    Frames(1);
    Bullet* b = Fire({0, 0, 0}, 28);
    b->homing = true;
    // The camera keeps the shot in view, as the game's camera would a shot near the mech.
    auto follow = [&](int n) {
        for (int i = 0; i < n; ++i) {
            camera->transform().SetPosition({b->transform().position().x, 0, -10});
            Frames(1);
        }
    };
    // Two frames get the shot moving, then a single frame is measured: 280 * 0.02 = 5.6 units.
    follow(2);
    const float x0 = b->transform().position().x;
    follow(1);
    const float x1 = b->transform().position().x;
    EXPECT_NEAR(x1 - x0, 280 * 0.02f, 0.05f) << "ten times its speed a second, above the physics' own cap";
    // 15 frames in all cover up to 84 units, enough to reach the enemy at 70.
    follow(12);
    EXPECT_EQ(thin->health, 90) << "hit once, not skipped through";
    EXPECT_TRUE(b->spent());
    EXPECT_NEAR(b->myImpact->transform().position().x, 69.9f, 0.05f) << "at the enemy's face";
    follow(55);
    EXPECT_FALSE(b->gameObject().activeSelf()) << "back in its pool a second after the hit";
}

TEST_F(Projectiles, AHomingShotTurnsTowardTheNearestLiveEnemy) {
    // A large view that takes in all three enemies, the farthest of them 25 units to the side and
    // 20 down.
    camera->orthographicSize = 40;
    Pools({BulletItem("TestBullet", kBulletTemplate, 1, false)});
    EnemyHealth* near = Target({6, 5, 0});
    EnemyHealth* far = Target({-25, -20, 0});
    // About 5 units away, this one is closer than near at about 7.8, so the shot would go for it
    // if disabled enemies still counted.
    EnemyHealth* gone = Target({4, -3, 0});
    Frames(1);
    gone->SetEnabled(false);  // a disabled health is no longer among the live ones
    Bullet* b = Fire({0, 0, 0}, 3);
    b->homing = true;
    Frames(60);
    EXPECT_EQ(near->health, 90) << "it curved up onto the nearest live enemy";
    EXPECT_EQ(far->health, 100);
    EXPECT_EQ(gone->health, 100);
}

// ---------------------------------------------------------------- missiles

class Missiles : public Projectiles {
protected:
    // A missile as its template is: a light body, a small circle, own
    // explosion sound and an impact; with `health` it can be shot down.
    vorlan::PhoenixMissile* Launch(Vec3 at, Vec2 push, int health = 0) {
        Object* o = world.CreateObject("Missile");
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->mass = 0.05f;
        o->AddComponent<CircleCollider2D>()->radius = 0.2f;
        // Without health the missile gets no EnemyHealth at all, and so cannot be shot down.
        if (health > 0) {
            auto* h = o->AddComponent<EnemyHealth>();
            h->maxHealth = health;
            h->flashRed = false;
        }
        auto* m = o->AddComponent<vorlan::PhoenixMissile>();
        m->speed = 8;
        m->turnSpeed = 360;
        m->damage = 25;
        // One frame lets the components start before the push. Scaling the impulse by the mass
        // makes push a plain velocity: (0, 4) becomes 0.2 on a body of 0.05, which is 4 units a
        // second upward.
        Frames(1);
        rb->AddForce(push * rb->mass, ForceMode2D::Impulse);
        return m;
    }
};

TEST_F(Missiles, AMissileNosesAlongItsFlightThenSteersOntoTheNearestLiveEnemyAndTurnsOffAfterTheHit) {
    Pools({BulletItem("NormalExplosion", R"({"name": "NormalExplosion", "components": []})", 2, false)});
    EnemyHealth* target = Target({7, 0, 0});
    EnemyHealth* farther = Target({-14, 0, 0});
    Frames(1);
    // Shootable, so its own health is among the live enemies: it must not chase itself.
    vorlan::PhoenixMissile* m = Launch({0, 0, 0}, {0, 4}, 5);
    // With the frame inside Launch this is about 0.22 s, before homing starts at 0.4 s. Ten frames
    // at 4 units a second lift the missile by about 0.8.
    Frames(10);
    EXPECT_FALSE(m->homing) << "0.4 s of free flight first";
    EXPECT_GT(m->transform().position().y, 0.5f) << "pushed outward";
    int frames = 0;
    // The limit of 300 frames, or 6 s, turns a missile that never hits into a failed check instead
    // of an endless loop.
    while (!m->spent() && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 10) << "it had to turn around first";
    EXPECT_EQ(target->health, 75) << "one hit with its damage";
    EXPECT_EQ(farther->health, 100);
    EXPECT_TRUE(m->spent());
    EXPECT_EQ(m->nearestEnemy.get(), &target->gameObject());
    // The loop ended on the frame of the hit, so 48 frames is 0.96 s after it and 51 is 1.02 s.
    Frames(48);
    EXPECT_TRUE(m->gameObject().activeSelf());
    Frames(3);
    EXPECT_FALSE(m->gameObject().activeSelf()) << "off a second after its hit";
}

TEST_F(Missiles, AMissileThatFindsNothingTurnsOffThirteenSecondsAfterLaunch) {
    vorlan::PhoenixMissile* m = Launch({0, 0, 0}, {3, 0});
    // No enemy exists here, so only the lifetime can end the flight. The 20 frames that follow
    // carry it past 13 s.
    Frames(640);  // 12.8 s
    EXPECT_TRUE(m->gameObject().activeSelf());
    Frames(20);
    EXPECT_FALSE(m->gameObject().activeSelf());
}

TEST_F(Missiles, AShotDownMissileBlowsUpOneUnitBelowAndOnlyIfItHasHealth) {
    Pools({BulletItem("NormalExplosion", R"({"name": "NormalExplosion", "components": []})", 2, false)});
    vorlan::PhoenixMissile* m = Launch({2, 3, 0}, {0, 0}, 5);
    // The position is saved first because the shot-down missile is moved far away within the same
    // call.
    const Vec3 at = m->transform().position();
    // Takes exactly the missile's 5 health. The explosion, the parking and the trauma are all
    // checked before another frame runs, so they must happen inside this call.
    m->eh->ApplyDamage(5);
    Object* boom = bullets->pooledObjects[0].get();
    ASSERT_TRUE(boom->activeSelf());
    EXPECT_NEAR(boom->transform().position().y, at.y - 1, 1e-4f);
    EXPECT_NEAR(boom->transform().position().x, at.x, 1e-4f);
    EXPECT_GT(m->transform().position().x, 9000.0f) << "parked out of the level";
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0.1f);
    // 101 frames is 2.02 s, just past the two seconds.
    Frames(101);
    EXPECT_FALSE(m->gameObject().activeSelf()) << "off two seconds later";

    vorlan::PhoenixMissile* tough = Launch({0, 0, 0}, {0, 0});
    // Calls the hurt reaction directly, since there is no EnemyHealth to send it. The second
    // pooled explosion staying inactive shows that nothing blew up.
    tough->HurtAction();  // no health of its own: nothing to shoot down
    EXPECT_FALSE(tough->spent());
    EXPECT_FALSE(bullets->pooledObjects[1]->activeSelf());
}

}  // namespace
}  // namespace enemytest
