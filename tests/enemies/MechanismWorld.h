/*
 * Gives each test a fresh engine world, swaps the game's mech links for stubs that add to
 * counters, and supplies helpers that step time, place objects and deal damage. A test normally
 * makes the mech, spawns a template, runs a couple of frames so it can start, then hits or touches
 * it and reads the counters. The counters and the mech pointer behind the links are static, so
 * SetUp and TearDown must clear them between tests. Warnings are collected through a log sink that
 * points at the running fixture and has to be removed before it dies.
 */
#pragma once
// The world of the crate, switch, lift and hazard tests: the game's project
// settings and real templates, the level pools (BulletPool), flat ground
// with its top at y = 0, and a stand-in mech (a capsule tagged "Player")
// reached through the mech links, with its size, damage and meter counted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "enemies/MechanismLink.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace mechtest {

using namespace engine;
using vorlan::EnemyHealth;
using vorlan::PlayerLink;

class MechanismWorld : public ::testing::Test {
protected:
    World world;
    Object* mech = nullptr;
    // Static twin of mech, set by MakeMech, because the link stubs capture nothing and cannot
    // reach the fixture. While it is null the links report no mech.
    static inline Object* mechObject = nullptr;
    static inline Object* startParent = nullptr;
    static inline int damage = 0;
    static inline int credits = 0;
    static inline float special = 0;
    static inline int size = 2;  // Large
    // Holds lines of Warning level and above, logged from the end of SetUp onwards.
    std::vector<std::string> warnings;

    void SetUp() override {
        world.MakeCurrent();
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        // If the settings fail to load, SetUp returns here and the test body is skipped, though
        // TearDown still runs.
        ASSERT_TRUE(world.settings().LoadFile(std::string(VORLAN_ASSETS) + "/project.json", err)) << err;
        // Has to follow LoadFile, so that physics takes up the values just loaded.
        world.GetSubsystem<PhysicsWorld2D>().ReloadSettings();
        world.GetSubsystem<RenderSystem>();
        Object* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 2, -20});
        cam->AddComponent<Camera>();
        // Preferences can outlast a test, so the key is removed both here and in TearDown.
        Prefs::DeleteKey("HardMode");
        damage = credits = 0;
        special = 0;
        size = 2;
        startParent = nullptr;
        vorlan::GVars::trauma = 0;
        // Centred at y = -5 and 10 high, so its top is at 0. It reaches from x = -200 to 200, wide
        // enough for the mech's parking places.
        Block({0, -5}, {400, 10});
        PlayerLink::mech = [] { return mechObject ? &mechObject->transform() : nullptr; };
        PlayerLink::mechApplyDamage = [](int d) { damage += d; };
        PlayerLink::mechAddCredits = [](int c) { credits += c; };
        vorlan::WalkerLink::mechAddSpecial = [](float a) { special += a; };
        vorlan::WalkerLink::mechSize = [] { return size; };
        vorlan::WalkerLink::mechHealth = [] { return 1000.0f; };
        vorlan::MechanismLink::mechCollider = []() -> Collider2D* {
            return mechObject ? mechObject->GetComponent<CapsuleCollider2D>() : nullptr;
        };
        vorlan::MechanismLink::mechStartParent = []() -> Transform* {
            return startParent ? &startParent->transform() : nullptr;
        };
        vorlan::MechanismLink::mechGunColor = [](int kind) { return Color{0.1f * static_cast<float>(kind), 0.5f, 1, 1}; };
        log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it goes first, before anything later can log
        // into a destroyed object.
        log::SetSink(nullptr);
        PlayerLink::mech = nullptr;
        PlayerLink::mechApplyDamage = nullptr;
        PlayerLink::mechAddCredits = nullptr;
        vorlan::WalkerLink::mechAddSpecial = nullptr;
        vorlan::WalkerLink::mechSize = nullptr;
        vorlan::WalkerLink::mechHealth = nullptr;
        vorlan::MechanismLink::mechCollider = nullptr;
        vorlan::MechanismLink::mechStartParent = nullptr;
        vorlan::MechanismLink::mechGunColor = nullptr;
        mechObject = startParent = nullptr;
        Prefs::DeleteKey("HardMode");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // Rounds to the nearest frame instead of cutting off, because a quotient such as 0.7 / 0.02
    // may come out just below 35 and lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / 0.02f))); }

    Object* Block(Vec2 centre, Vec2 sz, const char* layer = "Floor") {
        Object* o = world.CreateObject("Block");
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition({centre.x, centre.y, 0});
        o->AddComponent<BoxCollider2D>()->size = sz;
        return o;
    }
    // A mech that floats where it is put (no gravity), so tests place it.
    Object* MakeMech(Vec3 at) {
        mech = world.CreateObject("Behemoth");
        mech->SetTag("Player");
        mech->SetLayer(Layers::NameToLayer("Player"));
        mech->transform().SetPosition(at);
        auto* body = mech->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        body->constraints = RigidbodyConstraints2D::FreezeRotation;
        mech->AddComponent<CapsuleCollider2D>()->size = {1.4f, 2.8f};
        mechObject = mech;
        return mech;
    }
    // Moves the transform and the body together, so that neither is left holding the old place.
    // The body's velocity is kept.
    void MoveMech(Vec3 to) {
        mech->transform().SetPosition(to);
        if (auto* b = mech->GetComponent<Rigidbody2D>()) {
            b->SetPosition({to.x, to.y});
            b->WakeUp();  // a real mech never rests long enough to sleep
        }
    }
    // The level's pools, as every level holds them.
    void Pools() { ASSERT_TRUE(Spawn("BulletPool", {0, -50, 0})); }
    // A template that fails to load is recorded as a failure and gives null, so callers that go on
    // to use the result rely on the template existing. The position is set after instantiation,
    // before the next frame.
    Object* Spawn(const char* name, Vec3 at) {
        std::string err;
        auto t = world.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        Object* o = world.Instantiate(*t);
        o->transform().SetPosition(at);
        return o;
    }
    // Walks the path one name at a time: "Mount/Button" looks for Mount under the root, then
    // Button under Mount. Among siblings with the same name the last one wins. A missing step
    // fails the test and returns null.
    static Object* Child(Object& o, std::string_view path) {
        Object* at = &o;
        size_t start = 0;
        while (at && start <= path.size()) {
            size_t end = path.find('/', start);
            std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            Object* next = nullptr;
            for (Transform* c : at->transform().children())
                if (c->gameObject().name() == name) next = &c->gameObject();
            at = next;
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        EXPECT_TRUE(at) << "no " << path;
        return at;
    }
    // Searches the children as well, inactive ones included, so Hit can be given a root whose
    // health sits on a part.
    static EnemyHealth* Health(Object& o) { return o.GetComponentInChildren<EnemyHealth>(true); }
    static void Hit(Object& o, int amount) {
        EnemyHealth* h = Health(o);
        ASSERT_TRUE(h);
        h->ApplyDamage(amount);
    }
    // Active objects with this name (pool items, copies).
    std::vector<Object*> Active(std::string_view name) {
        // The whole name must match, so copies are asked for with their "(Clone)" ending.
        std::vector<Object*> out;
        world.ForEachObject([&](Object& o) {
            if (o.activeInHierarchy() && o.name() == name) out.push_back(&o);
        });
        return out;
    }
    int WarningsNaming(std::string_view what) const {
        int n = 0;
        // Counts lines, not occurrences: a warning that repeats the text still adds one.
        for (const auto& w : warnings) n += w.find(what) != std::string::npos;
        return n;
    }
};

}  // namespace mechtest
