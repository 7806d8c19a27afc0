// A hand-edited or damaged settings file: each value out of its range is
// read as its default by every screen that uses it, said once in the log,
// and nothing crashes or loads a wrong scene. Purchases never spend more
// than the balance.
#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SceneFlowFixture.h"
#include "common/StoredKeys.h"
#include "flow/GarageConfirm.h"
#include "flow/LoadingScreen.h"
#include "flow/StoredProgress.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/VorlanControl.h"
#include "platform/audio/AudioListener.h"
#include "presentation/MusicManager.h"

namespace vorlan {
namespace {

// A level with a start point and the game's level-start object.
constexpr const char* kLevel = R"({"name": "Caran", "objects": [
    {"name": "Spawn", "position": [2, 1, 0]},
    {"template": "LevelStart", "name": "Level Start"}]})";

struct BadValue {
    const char* what;
    const char* scene;  // a scene of the game, or "" for the level above
    std::function<void()> store;
    std::function<void(engine::World&)> check;  // what the screen shows instead
    int problems;                               // log lines at warning level
};

class BadValues : public flowtest::WorldFixture, public ::testing::WithParamInterface<BadValue> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        // As in the game, the renderer (which tells art where the assets are)
        // exists before the mech's skins load their art; alone, a case would
        // otherwise log art it cannot find.
        world.GetSubsystem<engine::RenderSystem>();
    }
};

// The placed mech (hidden while the beam comes down; it renames itself).
VorlanControl* Mech(engine::World& w) { return w.FindObjectOfType<VorlanControl>(true); }

engine::Image* ImageOf(engine::World& w, const char* name) {
    engine::Object* o = w.Find(name);
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

void Loads(engine::World& w, const char* level, const char* picture) {
    auto* m = w.FindObjectOfType<LoadingScreenManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->levelToLoad, level);
    ASSERT_NE(m->levelBackground.get(), nullptr);
    EXPECT_EQ(m->levelBackground->sprite, picture);
}

TEST_P(BadValues, ReadAsTheirDefaultWithOneLogLine) {
    const BadValue& c = GetParam();
    c.store();
    engine::LogCapture log;
    if (*c.scene) {
        ASSERT_TRUE(world.LoadSceneNow(c.scene));
    } else {
        Load(kLevel);
    }
    Step(3);
    c.check(world);
    EXPECT_EQ(log.Problems(), c.problems) << log.Text();
    // A second visit finds nothing left to say.
    if (c.problems > 0 && std::string(c.scene) != "LoadingScreen") {
        engine::LogCapture again;
        if (*c.scene) {
            ASSERT_TRUE(world.LoadSceneNow(c.scene));
        } else {
            Load(kLevel);
        }
        Step(3);
        EXPECT_EQ(again.Problems(), 0) << again.Text();
    }
}

const BadValue kCases[] = {
    {"LevelLoad 7", "LoadingScreen", [] { keys::LevelLoad.Set(7); },
     [](engine::World& w) { Loads(w, "Caran", "LoadingLevel0"); }, 1},
    {"LevelLoad INT_MIN", "LoadingScreen", [] { keys::LevelLoad.Set(INT_MIN); },
     [](engine::World& w) { Loads(w, "Caran", "LoadingLevel0"); }, 1},
    {"LevelLoad 3 is fine", "LoadingScreen", [] { keys::LevelLoad.Set(3); },
     [](engine::World& w) { Loads(w, "FlyScene", "LoadingLevel3"); }, 0},
    {"BehemothColor 40 on the loading screen", "LoadingScreen",
     [] {
         keys::VorlanType.Set("Behemoth");
         keys::BehemothColor.Set(40);
     },
     [](engine::World& w) { EXPECT_EQ(ImageOf(w, "Vorlan")->sprite, "LoadingBehemoth0"); }, 1},
    {"PhoenixColor -1 in the garage", "VorlanGarage",
     [] {
         keys::EarlyAdopter.Set(1);
         keys::VorlanType.Set("Phoenix");
         keys::PhoenixColor.Set(-1);
     },
     [](engine::World& w) { EXPECT_EQ(ImageOf(w, "PhoenixPic")->sprite, "GaragePhoenix0"); }, 1},
    {"HealthUpgrade 9 in the garage", "VorlanGarage",
     [] {
         keys::EarlyAdopter.Set(1);
         keys::Upgrade(0).Set(9);
     },
     [](engine::World& w) {
         EXPECT_EQ(keys::Upgrade(0).Get(), 0);
         engine::Transform* row = w.Find("Canvas")->transform().Find("Upgrades/RowHEALTH/Buttons");
         ASSERT_NE(row, nullptr);
         EXPECT_TRUE(row->GetChild(0)->gameObject().GetComponent<engine::Button>()->interactable);
         EXPECT_FALSE(row->GetChild(1)->gameObject().GetComponent<engine::Button>()->interactable);
     },
     1},
    {"CannonBullets -3 and SMGDamage 1000000 in the garage", "VorlanGarage",
     [] {
         keys::EarlyAdopter.Set(1);
         keys::Upgrade(3).Set(-3);
         keys::Upgrade(14).Set(1000000);
     },
     [](engine::World&) {
         EXPECT_EQ(keys::Upgrade(3).Get(), 0);
         EXPECT_EQ(keys::Upgrade(14).Get(), 0);
     },
     2},
    {"Credits -50 in the garage", "VorlanGarage",
     [] {
         keys::EarlyAdopter.Set(1);
         keys::Credits.Set(-50);
     },
     [](engine::World& w) {
         EXPECT_EQ(keys::Credits.Get(), 0);
         EXPECT_EQ(w.Find("Credits")->GetComponent<engine::Text>()->text, "0");
     },
     1},
    {"VorlanType \"Robot\" at the level start", "", [] { keys::VorlanType.Set("Robot"); },
     [](engine::World& w) {
         ASSERT_NE(Mech(w), nullptr);
         EXPECT_EQ(Mech(w)->myVorlanSize, VorlanSize::Large);
         EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
     },
     1},
    {"VorlanType 99, a number, at the level start", "", [] { engine::Prefs::SetInt(keys::VorlanType, 99); },
     [](engine::World& w) {
         ASSERT_NE(Mech(w), nullptr);
         EXPECT_EQ(Mech(w)->myVorlanSize, VorlanSize::Large);
         EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
     },
     1},
    {"MasterVolume NaN at the level start", "",
     [] { keys::MasterVolume.Set(std::numeric_limits<float>::quiet_NaN()); },
     [](engine::World&) {
         EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
         EXPECT_EQ(keys::MasterVolume.Get(), 1.0f);
     },
     1},
    {"MasterVolume infinite at the level start", "",
     [] { keys::MasterVolume.Set(std::numeric_limits<float>::infinity()); },
     [](engine::World&) { EXPECT_EQ(engine::AudioListener::volume(), 1.0f); }, 1},
    {"FrameRate 0 at start-up", "Init", [] { keys::FrameRate.Set(0); },
     [](engine::World& w) {
         EXPECT_EQ(w.time().targetFrameRate, 30);
         EXPECT_EQ(engine::Prefs::GetInt(keys::FrameRate), 30);
     },
     1},
    {"MusicVolume -5 on the title", "Title", [] { keys::MusicVolume.Set(-5); },
     [](engine::World&) {
         ASSERT_NE(MusicManager::_instance, nullptr);
         EXPECT_FLOAT_EQ(MusicManager::_instance->maxVolume, MusicManager::kVolumeScale);
     },
     1},
    {"HealthUpgrade 9 at the level start", "",
     [] {
         keys::VorlanType.Set("Phoenix");
         keys::Upgrade(0).Set(9);
     },
     [](engine::World& w) {
         ASSERT_NE(Mech(w), nullptr);
         EXPECT_FLOAT_EQ(Mech(w)->maxHealth, 1000);
         EXPECT_EQ(keys::Upgrade(0).Get(), 0);
     },
     1},
    {"HealthUpgrade 5 (the top) at the level start is fine", "",
     [] {
         keys::VorlanType.Set("Phoenix");
         keys::Upgrade(0).Set(5);
     },
     [](engine::World& w) {
         ASSERT_NE(Mech(w), nullptr);
         EXPECT_FLOAT_EQ(Mech(w)->maxHealth, 2000);
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, BadValues, ::testing::ValuesIn(kCases));

// Two purchase dialogs open at once (two buttons pressed in the same frame,
// before the first dialog covers the garage): confirming both never takes
// more than the balance holds.
class TwoDialogs : public flowtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
    }
    engine::Button* Buy(const char* row) {
        engine::Transform* t = world.Find("Canvas")->transform().Find(std::string("Upgrades/") + row + "/Buttons/Buy0");
        return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(TwoDialogs, TheSecondConfirmBuysOnlyWhatIsLeftToPayFor) {
    struct Case {
        int credits;
        int healthAfter, pistolAfter, creditsAfter;
    };
    // Health costs 400 and the pistol 300.
    const Case cases[] = {{700, 1, 1, 0}, {699, 1, 0, 299}, {500, 1, 0, 100}, {399, 0, 1, 99}, {299, 0, 0, 299},
                          {-50, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("credits " + std::to_string(c.credits));
        engine::Prefs::DeleteAll();
        keys::EarlyAdopter.Set(1);
        keys::Credits.Set(c.credits);
        ASSERT_TRUE(world.LoadSceneNow("VorlanGarage"));
        Step(2);
        Buy("RowHEALTH")->Press();
        Buy("RowPISTOL")->Press();
        std::vector<GarageConfirm*> dialogs;
        world.FindObjectsOfType(dialogs);
        // Health's first, as they were opened (a price above the balance opens none).
        std::sort(dialogs.begin(), dialogs.end(), [](auto* x, auto* y) { return x->index < y->index; });
        for (GarageConfirm* d : dialogs) d->Confirm();
        Step(2);
        EXPECT_EQ(keys::Upgrade(0).Get(), c.healthAfter);
        EXPECT_EQ(keys::Upgrade(1).Get(), c.pistolAfter);
        EXPECT_EQ(keys::Credits.Get(), c.creditsAfter);
    }
}

}  // namespace
}  // namespace vorlan
