/*
 * EnemyWorld is the fixture the enemy tests run in: SetUp builds the world and points the
 * PlayerLink hooks at static fields, a test adds a mech and enemies and steps Frames, and TearDown
 * clears the hooks. The hook lambdas capture nothing, so whatever they read or count has to be
 * static, and SetUp resets it for each test. MakeEnemy puts a MessageJournal beside EnemyHealth,
 * and the journal reads the paid credits through a pointer that SetUp aims at the fixture's
 * counter.
 */
#pragma once
// A world with the game's layers, a camera drawing to the null backend, fixed
// 0.02 s frames, a stand-in mech reached through PlayerLink, and a journal
// of the named messages an enemy's object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyHealth.h"
#include "enemies/PlayerLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "platform/store/Prefs.h"

namespace enemytest {

using namespace engine;
using vorlan::EnemyHealth;
using vorlan::PlayerLink;

// Records "HurtAction" and "KnockbackAction" with what the health showed then.
class MessageJournal : public Component {
public:
    // Values copied when the message arrived, so later changes to the health don't alter an entry.
    struct Entry {
        std::string what;
        int health = 0;
        bool dead = false;
        bool inPool = false;
        int creditsPaidBefore = 0;
        Value arg;
    };
    std::vector<Entry> entries;
    // Points at the running credit total during a test; while it is null, entries record 0.
    static inline int* paid = nullptr;
    void HurtAction() { Note("HurtAction", {}); }
    void KnockbackAction(Value v) { Note("KnockbackAction", v); }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }

private:
    // Runs inside the health's own call, so it sees the state midway through a hit. Without an
    // EnemyHealth on the object it records health 0 and dead false.
    void Note(const char* what, Value arg) {
        auto* h = GetComponent<EnemyHealth>();
        entries.push_back({what, h ? h->health : 0, h && h->dead, EnemyHealth::InPool(h),
                           paid ? *paid : 0, std::move(arg)});
    }
};

// Lets the two handlers be reached by message name. Being an inline variable, it registers once
// however many test files include this header.
inline const auto kJournalReg = RegisterType<MessageJournal>("TestMessageJournal")
                                    .Op("HurtAction", &MessageJournal::HurtAction)
                                    .Op("KnockbackAction", &MessageJournal::KnockbackAction);

class EnemyWorld : public ::testing::Test {
protected:
    World world;
    Object* mech = nullptr;
    Camera* camera = nullptr;
    static inline int credits = 0;
    static inline int shipCredits = 0;
    static inline int damageToMech = 0;
    static inline Object* mechObject = nullptr;
    static inline Object* shipObject = nullptr;

    void SetUp() override {
        world.MakeCurrent();
        std::string err;
        // The numbers must match the SetLayer calls in the helpers and tests: 8 for the mech, 10
        // for enemies, 11 for the killer zone. Zero gravity keeps bodies where a test puts them.
        ASSERT_TRUE(world.settings().LoadText(
            R"({"tags": ["Player", "Respawn", "Player Bullet", "BulletHit", "PowerUp", "Enemy Bullet"],
                "layers": {"0": "Default", "8": "Player", "9": "Floor", "10": "Enemy",
                           "11": "EnemyKiller", "12": "Stalactite"},
                "physics": {"gravity": [0, 0]}})",
            "test.json", err))
            << err;
        // Physics has to read the settings again now that they have been loaded.
        world.GetSubsystem<PhysicsWorld2D>().ReloadSettings();
        world.GetSubsystem<RenderSystem>();
        // Art given as text, so these tests need no asset file: one white unit box that flash
        // colours can tint.
        VectorArt::Register(VectorArt::Parse(
            R"({"parts": {"body": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#ffffff"}]}}})",
            "TestEnemyArt.json", "TestEnemyArt"));
        Object* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Removed here and in TearDown, so a stored hard mode can't scale the health in another
        // test.
        Prefs::DeleteKey("HardMode");
        credits = shipCredits = damageToMech = 0;
        MessageJournal::paid = &credits;
        mechObject = shipObject = nullptr;
        // Looks the object up at each call, so a test can add or clear the mech midway; null
        // stands for no mech.
        PlayerLink::mech = [] { return mechObject ? &mechObject->transform() : nullptr; };
        PlayerLink::mechAddCredits = [](int c) { credits += c; };
        PlayerLink::mechApplyDamage = [](int d) { damageToMech += d; };
        PlayerLink::ship = [] { return shipObject ? &shipObject->transform() : nullptr; };
        PlayerLink::shipAddCredits = [](int c) { shipCredits += c; };
    }
    // Runs before the World member is destroyed, so no hook can reach the fixture's state during
    // that destruction or afterwards.
    void TearDown() override {
        MessageJournal::paid = nullptr;
        PlayerLink::mech = nullptr;
        PlayerLink::mechAddCredits = nullptr;
        PlayerLink::mechApplyDamage = nullptr;
        PlayerLink::ship = nullptr;
        PlayerLink::shipAddCredits = nullptr;
        mechObject = shipObject = nullptr;
        Prefs::DeleteKey("HardMode");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // Also makes the new object the one PlayerLink reports. It has no collider, so nothing can
    // touch it until a test adds one.
    Object* MakeMech(Vec3 pos = {0, 0, 0}) {
        mech = world.CreateObject("Behemoth");
        mech->SetTag("Player");
        mech->SetLayer(8);
        mech->transform().SetPosition(pos);
        mechObject = mech;
        return mech;
    }
    // An enemy with a body part drawn in a white "_Color" material.
    EnemyHealth* MakeEnemy(int maxHealth = 20, int credits_ = 0, Vec3 pos = {0, 0, 0},
                           const char* extraComponent = nullptr) {
        Object* o = world.CreateObject("Grunt");
        o->SetLayer(10);
        o->transform().SetPosition(pos);
        // The renderer sits on a child, so the health has to search below its own object to find
        // it.
        Object* body = world.CreateObject("Body", &o->transform());
        auto* r = body->AddComponent<ShapeRenderer>();
        r->SetArt("TestEnemyArt", "body");
        r->sharedMaterial().SetColor("_Color", Color::White());
        // Added ahead of the health, so it is already there when the start looks for crates.
        if (extraComponent) o->AddComponent(extraComponent);
        o->AddComponent<MessageJournal>();
        // The fields are set after the component is added but before its first frame. Callers run
        // a frame before relying on health, rend or the stored colours.
        auto* h = o->AddComponent<EnemyHealth>();
        h->maxHealth = maxHealth;
        h->credits = credits_;
        return h;
    }
    static Color MainColor(const Ref<ShapeRenderer>& r) { return r->activeMaterial().GetColor("_Color"); }
};

// Compares each channel within 0.0001, since blended colours are rarely exact. A failure is
// reported at these lines, so loops need a SCOPED_TRACE to tell their cases apart.
inline void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}

}  // namespace enemytest
