/*
 * FightWorldBase builds on EnemyWorld for tests with shooting and contact. Its SetUp runs the base
 * one first, then loads the project settings over the base's small table and hooks EnemyPools and
 * WalkerLink to static fields. A test stocks the pool with Pool, enemies draw from it through the
 * take hook, and Taken and Active show what was asked for and what is in use. Spawn places a
 * template, and Part, Turn and Swing measure how its parts move.
 */
#pragma once
// The fight tests' world: the game's own layers and gravity, a stand-in mech's
// health, burn and special meter, and a stand-in bullet pool that counts what
// it hands out.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EnemyTestWorld.h"
#include "common/GVars.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPools.h"
#include "enemies/WalkerLink.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace enemytest {

class FightWorldBase : public EnemyWorld {
protected:
    // Held as references that are checked before use, because a pooled object can be destroyed
    // during a test.
    static inline std::vector<ObjectRef> pool;
    // Names in the order they were asked for, including requests that found no free object.
    static inline std::vector<std::string> taken;
    // Only what the health hook answers; damage sent to the mech adds to damageToMech and doesn't
    // lower this.
    static inline float mechHealth = 1000;
    static inline float special = 0;
    static inline int burns = 0;
    // Taken from the latest burn and overwritten by the next, so read it only once burns is above
    // 0.
    static inline float burnKnockback = 0;
    static inline bool burnOnlyLeft = false;
    static inline int shipDamage = 0;

    void SetUp() override {
        EnemyWorld::SetUp();
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(std::string(VORLAN_ASSETS) + "/project.json", err)) << err;
        world.GetSubsystem<PhysicsWorld2D>().ReloadSettings();
        // Bodies fall here, unlike in the base world. It comes after the reload so that a value
        // from the settings can't replace it.
        Physics2D::SetGravity({0, -9.81f});
        pool.clear();
        taken.clear();
        mechHealth = 1000;
        special = 0;
        burns = shipDamage = 0;
        vorlan::GVars::trauma = 0;
        vorlan::EnemyPools::take = [](std::string_view name) -> Object* {
            // Logged before the search, so an empty pool still counts as a request.
            taken.emplace_back(name);
            // Hands out the first inactive match without activating it: two calls with no
            // activation in between return the same object. With every match active the caller
            // gets null.
            for (auto& r : pool)
                if (Object* o = r.get(); o && !o->activeSelf() && o->name() == name) return o;
            return nullptr;
        };
        vorlan::WalkerLink::mechHealth = [] { return mechHealth; };
        vorlan::WalkerLink::mechAddSpecial = [](float a) { special += a; };
        vorlan::WalkerLink::mechBurn = [](float k, bool left, Vec3) {
            ++burns;
            burnKnockback = k;
            burnOnlyLeft = left;
        };
        vorlan::WalkerLink::shipApplyDamage = [](int d) { shipDamage += d; };
    }
    void TearDown() override {
        vorlan::EnemyPools::take = nullptr;
        vorlan::WalkerLink::mechHealth = nullptr;
        vorlan::WalkerLink::mechAddSpecial = nullptr;
        vorlan::WalkerLink::mechBurn = nullptr;
        vorlan::WalkerLink::shipApplyDamage = nullptr;
        EnemyWorld::TearDown();
    }
    // Looked up by name, since the numbers come from the project file here.
    int Layer(const char* name) { return Layers::NameToLayer(name); }
    uint32_t FloorMask() { return Layers::GetMask({"Floor"}); }
    Object* Block(Vec2 centre, Vec2 size, const char* layer = "Floor") {
        Object* o = world.CreateObject("Block");
        o->SetLayer(Layer(layer));
        o->transform().SetPosition({centre.x, centre.y, 0});
        // The position is the block's middle: a centre at y = -1 with a height of 2 puts the top
        // at y = 0.
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    // Inactive pooled objects of that name; bullets get a body, collider and art.
    void Pool(const char* name, int n) {
        for (int i = 0; i < n; ++i) {
            Object* o = world.CreateObject(name);
            // The prefix decides: "EnemyBulletRed" gets the full bullet, "MuzzlePistol" stays a
            // bare object.
            if (std::string_view(name).starts_with("EnemyBullet")) {
                auto* rb = o->AddComponent<Rigidbody2D>();
                rb->mass = 0.001f;
                // Keeps shots flying straight in a world with gravity.
                rb->gravityScale = 0;
                o->AddComponent<CircleCollider2D>()->radius = 0.2f;
                o->AddComponent<ShapeRenderer>()->SetArt("TestEnemyArt", "body");
                o->AddComponent<vorlan::EnemyBullet>();
            }
            // Inactive is what marks an object as free for the take hook.
            o->SetActive(false);
            pool.emplace_back(o);
        }
    }
    // Searches in pool order, so with several in use it returns the first one stocked, not the
    // latest fired.
    Object* Active(const char* name) {
        for (auto& r : pool)
            if (Object* o = r.get(); o && o->activeSelf() && o->name() == name) return o;
        return nullptr;
    }
    int Taken(const char* name) { return static_cast<int>(std::count(taken.begin(), taken.end(), name)); }
    Object* SolidMech(Vec3 pos) {
        Object* m = MakeMech(pos);
        // Half the width is 0.75, which tests add when placing it beside an enemy. At a height of
        // 3 it stands on ground at y = 0 when its centre is at 1.5.
        m->AddComponent<BoxCollider2D>()->size = {1.5f, 3};
        return m;
    }
    // A template of the game's assets, placed.
    Object* Spawn(const char* name, Vec3 at) {
        std::string err;
        auto t = world.LoadTemplate(name, err);
        // Records the failure and goes on, so the caller gets null and should assert on it.
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        Object* o = world.Instantiate(*t);
        o->transform().SetPosition(at);
        return o;
    }
    // A rig's child by name (a failure when it has none).
    static Transform* Part(Object& rig, const char* part) {
        // Looks at direct children only; a part nested deeper counts as missing.
        for (Transform* c : rig.transform().children())
            if (c->gameObject().name() == part) return c;
        ADD_FAILURE() << "no " << part;
        return nullptr;
    }
    // A part's turn about z in -180..180.
    static float Turn(Object& rig, const char* part) {
        Transform* p = Part(rig, part);
        float z = p ? p->localRotation().EulerAngles().z : 0;
        // Euler angles above 180 are folded down, so 350 becomes -10 and a small backward turn
        // compares as negative. A missing part reads as 0, on top of the failure Part records.
        return z > 180 ? z - 360 : z;
    }
    // The smallest and largest turn of a part over `frames` frames.
    std::pair<float, float> Swing(Object& rig, const char* part, int frames) {
        // Start values beyond any angle, so the first frame sets both. With 0 frames they come
        // back unchanged.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            lo = std::min(lo, Turn(rig, part));
            hi = std::max(hi, Turn(rig, part));
        }
        return {lo, hi};
    }
};

}  // namespace enemytest
