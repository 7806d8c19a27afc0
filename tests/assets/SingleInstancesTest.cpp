// The single instances and hooks the game keeps in statics read as none once
// their object is destroyed, and a new world starts with none of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/BulletPooler.h"
#include "common/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "enemies/MechanismLink.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "flow/LevelFinish.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"
#include "presentation/CameraPlayer.h"
#include "presentation/Fader.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundFX.h"
#include "presentation/UnderwaterSoundController.h"
#include "scenery/TimerScript.h"

namespace {

using namespace vorlan;
using engine::Object;

// One row for each static: add puts on the holder whatever claims it, and read gives the address
// of the object behind it. Components of different types can't be compared with each other, but
// their objects can.
struct Single {
    const char* name;
    std::function<void(Object&)> add;
    std::function<const void*()> read;  // what the game reaches it by; null as none
};

// The link gives a transform, so this goes on to its object, which is what the other rows are
// compared by.
const void* MechObject() {
    engine::Transform* t = PlayerLink::Mech();
    return t ? &t->gameObject() : nullptr;
}

// Every row is added to the same object, so each read must give that one address. The two mech
// rows add nothing of their own: the VorlanControl of the first row is what fills them.
const Single kSingles[] = {
    {"VorlanControl._instance",
     [](Object& o) {
         // The body and the collider go on first, so they are already there when the control is
         // added.
         o.AddComponent<engine::Rigidbody2D>();
         o.AddComponent<engine::CapsuleCollider2D>();
         o.AddComponent<VorlanControl>();
     },
     [] {
         return static_cast<const void*>(
             VorlanControl::_instance ? &VorlanControl::_instance->gameObject() : nullptr);
     }},
    {"PlayerLink.mech", [](Object&) {}, [] { return MechObject(); }},
    {"CameraPlayer.mech", [](Object&) {},
     [] { return static_cast<const void*>(CameraPlayer::mech.get()); }},
    {"MusicManager._instance", [](Object& o) { o.AddComponent<MusicManager>(); },
     [] {
         return static_cast<const void*>(
             MusicManager::_instance ? &MusicManager::_instance->gameObject() : nullptr);
     }},
    {"SoundFX._instance", [](Object& o) { o.AddComponent<SoundFX>(); },
     [] {
         return static_cast<const void*>(SoundFX::_instance ? &SoundFX::_instance->gameObject()
                                                            : nullptr);
     }},
    {"UnderwaterSoundController._instance",
     [](Object& o) { o.AddComponent<UnderwaterSoundController>(); },
     [] {
         auto* u = UnderwaterSoundController::_instance.get();
         return static_cast<const void*>(u ? &u->gameObject() : nullptr);
     }},
    {"Fader._instance", [](Object& o) { o.AddComponent<Fader>(); },
     [] {
         return static_cast<const void*>(Fader::_instance ? &Fader::_instance->gameObject()
                                                          : nullptr);
     }},
    {"TimerScript._instance", [](Object& o) { o.AddComponent<TimerScript>(); },
     [] {
         return static_cast<const void*>(
             TimerScript::_instance ? &TimerScript::_instance->gameObject() : nullptr);
     }},
    {"ObjectPooler.SharedInstance", [](Object& o) { o.AddComponent<ObjectPooler>(); },
     [] {
         return static_cast<const void*>(
             ObjectPooler::SharedInstance ? &ObjectPooler::SharedInstance->gameObject() : nullptr);
     }},
    {"BulletPooler.SharedInstance", [](Object& o) { o.AddComponent<BulletPooler>(); },
     [] {
         return static_cast<const void*>(
             BulletPooler::SharedInstance ? &BulletPooler::SharedInstance->gameObject() : nullptr);
     }},
    {"EnemyHealth.Pool", [](Object& o) { o.AddComponent<EnemyHealth>(); },
     [] {
         // The pool is a list, so its first entry stands for it. The empty check comes first
         // because indexing an empty list is undefined.
         return static_cast<const void*>(
             EnemyHealth::Pool.empty() ? nullptr : &EnemyHealth::Pool[0]->gameObject());
     }},
};

// The hooks the mech fills in, by the names the other libraries call them.
std::vector<std::pair<const char*, bool>> ReadHooks() {
    // Only whether a hook is set is kept, not what it gives, so hooks of different types fit in
    // one list. The values are those at the moment of the call: read them again after each change.
    return {{"PlayerLink.mech", static_cast<bool>(PlayerLink::mech)},
            {"PlayerLink.mechAddCredits", static_cast<bool>(PlayerLink::mechAddCredits)},
            {"PlayerLink.mechApplyDamage", static_cast<bool>(PlayerLink::mechApplyDamage)},
            {"WalkerLink.mechBurn", static_cast<bool>(WalkerLink::mechBurn)},
            {"WalkerLink.mechHealth", static_cast<bool>(WalkerLink::mechHealth)},
            {"WalkerLink.mechAddSpecial", static_cast<bool>(WalkerLink::mechAddSpecial)},
            {"WalkerLink.mechSize", static_cast<bool>(WalkerLink::mechSize)},
            {"MechanismLink.mechCollider", static_cast<bool>(MechanismLink::mechCollider)},
            {"MechanismLink.mechStartParent", static_cast<bool>(MechanismLink::mechStartParent)},
            {"MechanismLink.mechGunColor", static_cast<bool>(MechanismLink::mechGunColor)},
            {"FinishLevel.onPlayerFinished", static_cast<bool>(FinishLevel::onPlayerFinished)},
            {"CameraPlayer.isGrounded", static_cast<bool>(CameraPlayer::isGrounded)}};
}

class SingleInstances : public ::testing::Test {
  protected:
    std::unique_ptr<engine::World> world;
    void SetUp() override { NewWorld(); }
    void NewWorld() {
        // The old world goes before the new one is built. With the assignment alone, the new world
        // would be constructed while the old one still lived, and the old one's teardown would run
        // after it, over the same statics.
        world.reset();
        world = std::make_unique<engine::World>();
        world->SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        // A failure here returns from NewWorld only; the caller goes on.
        ASSERT_TRUE(world->settings().LoadFile(world->AssetPath("project.json"), err)) << err;
    }
    // Builds the one object that carries every single instance. The pointer belongs to the world,
    // and is good only until the object or its world is destroyed.
    Object* Holder() {
        Object* o = world->CreateObject("Holder");
        o->SetTag("Player");
        for (const Single& s : kSingles) s.add(*o);
        // One frame runs before anything is read, so what components leave to their first frame is
        // done too.
        world->Frame(0.02f);
        return o;
    }
};

TEST_F(SingleInstances, EachReadsItsObjectThenNoneOnceDestroyed) {
    Object* o = Holder();
    for (const Single& s : kSingles) EXPECT_EQ(s.read(), o) << s.name;
    world->Destroy(o);
    // The statics are read only after a frame has followed the destroy. From here on o must not be
    // dereferenced.
    world->Frame(0.02f);
    for (const Single& s : kSingles) EXPECT_EQ(s.read(), nullptr) << s.name << " after the destroy";
    for (auto [name, set] : ReadHooks()) {
        // Compared as a string, since == on two char pointers would compare addresses. This hook
        // may outlive the mech; the test below checks that a new world clears it.
        if (std::string(name) == "CameraPlayer.isGrounded") continue;  // a plain test, per world
        EXPECT_FALSE(set) << name << " after the mech went";
    }
    // Both calls are made with their hooks unset, so they show the fallback values callers get
    // without a mech.
    EXPECT_EQ(WalkerLink::Health(), 0) << "no mech reads as health 0";
    EXPECT_EQ(WalkerLink::Size(), 1) << "no mech reads as size Normal";
}

// The holder is not destroyed here, so the statics are still filled when the world is replaced,
// and it is the change of world that has to clear them.
TEST_F(SingleInstances, ANewWorldStartsWithNone) {
    Holder();
    // Shows that each hook was set to begin with; otherwise the checks after the change would pass
    // without proving anything.
    for (auto [name, set] : ReadHooks()) EXPECT_TRUE(set) << name << " set by the mech";
    NewWorld();
    for (const Single& s : kSingles) EXPECT_EQ(s.read(), nullptr) << s.name << " in a new world";
    for (auto [name, set] : ReadHooks()) EXPECT_FALSE(set) << name << " in a new world";
    // The table's row already reads none for an empty pool; this one tells how many entries were
    // left if it isn't.
    EXPECT_EQ(EnemyHealth::Pool.size(), 0u);
}

}  // namespace
