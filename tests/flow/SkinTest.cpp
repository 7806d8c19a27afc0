/*
 * Checks how garage skins are locked, first as bare rules and then through a live scene. The rules
 * take finished levels and finish flags from the stored keys, so a test writes those keys first
 * and then asks whether a condition is met and which message goes with it. The scene test presses
 * a skin's button and follows the result into the stored colour, the mech's picture and a timed
 * message. The store is shared state, so each row of the rule table starts by clearing it.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowStoreFixture.h"
#include "common/StoredKeys.h"
#include "flow/SkinButtons.h"
#include "flow/SkinUnlock.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {
namespace {

using engine::Prefs;
using U = UnlockConditions;

// Rows fill this by position, so the field order is part of the table: {4, 1, 1, 0} means four
// levels, the game finished, Behemoth finished, Phoenix not. Fields left out are 0.
struct Progress {
    int levelsFinished = 0, gameFinish = 0, behemothFinish = 0, phoenixFinish = 0;
    void Store() const {
        keys::LevelsFinished.Set(levelsFinished);
        keys::GameFinish.Set(gameFinish);
        keys::BehemothFinish.Set(behemothFinish);
        keys::PhoenixFinish.Set(phoenixFinish);
    }
};

class Skins : public flowtest::StoreFixture {};

TEST_F(Skins, LockConditionsAndTheirMessages) {
    struct Case {
        U cond;
        Progress p;
        bool met;
        const char* message;
    };
    // FinishHard's text depends on progress as well as on the condition: with GameFinish 0 it
    // stays a teaser, with GameFinish 1 it names Hard Mode, and the lock opens at 8 levels, not at
    // 7.
    const Case cases[] = {
        {U::None, {}, true, ""},
        {U::FinishGame, {}, false, "Finish the game to unlock this skin!"},
        {U::FinishGame, {4, 1, 1, 0}, true, "Finish the game to unlock this skin!"},
        {U::FinishWithBothVorlans, {4, 1, 1, 0}, false, "Finish the game with both Vorlans to unlock this skin!"},
        {U::FinishWithBothVorlans, {4, 1, 1, 1}, true, "Finish the game with both Vorlans to unlock this skin!"},
        {U::FinishLevel2, {1}, false, "Finish Voex to unlock this skin!"},
        {U::FinishLevel2, {2}, true, "Finish Voex to unlock this skin!"},
        {U::FinishLevel3, {2}, false, "Finish Y-Class to unlock this skin!"},
        {U::FinishLevel3, {3}, true, "Finish Y-Class to unlock this skin!"},
        {U::FinishHard, {7, 0}, false, "A reward for a true warrior..."},
        {U::FinishHard, {7, 1}, false, "Finish the game in Hard Mode to unlock this skin!"},
        {U::FinishHard, {8, 1}, true, "Finish the game in Hard Mode to unlock this skin!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cond));
        SCOPED_TRACE(c.p.levelsFinished);
        Prefs::DeleteAll();
        c.p.Store();
        EXPECT_EQ(UnlockConditionMet(c.cond), c.met);
        EXPECT_EQ(UnlockConditionMessage(c.cond), c.message);
    }
}

// A Behemoth panel with a free skin 1 and a skin 3 that wants Y-Class done,
// the Phoenix panel, two empty extras and the message panel.
constexpr const char* kScene = R"({"name":"VorlanGarage","objects":[
  {"name":"Picture","id":"pic","components":[{"type":"Image","sprite":"GarageBehemoth0"}]},
  {"name":"Customise","components":[{"type":"CustomiseManager","onCustomise":true}],"children":[
    {"name":"BehemothSkins","children":[
      {"name":"Skin1","id":"s1","components":[{"type":"Image"},{"type":"Button","onClick":[{"target":{"ref":"s1"},"op":"OnClick","component":"SetVorlanColor"}]},
        {"type":"SetVorlanColor","index":1,"behemothNewSprite":"GarageBehemoth1","behemoth":[{"ref":"pic"}]}]},
      {"name":"Skin3","id":"s3","components":[{"type":"Image"},{"type":"Button","onClick":[{"target":{"ref":"s3"},"op":"OnClick","component":"SetVorlanColor"}]},
        {"type":"SetVorlanColor","index":3,"behemothNewSprite":"GarageBehemoth3","behemoth":[{"ref":"pic"}]},
        {"type":"GarageSkinUnlockConditions","myUnlockCondition":"FinishLevel3"}]}]},
    {"name":"PhoenixSkins"},{"name":"ExtraB"},{"name":"ExtraP"},
    {"name":"Message","active":false,"children":[{"name":"Text","components":[{"type":"Text"}]}]}]}]})";

TEST_F(Skins, ALockedSkinShowsItsMessageForFourSecondsAndKeepsTheStoredOne) {
    keys::VorlanType.Set("Behemoth");
    // One level short of the 3 that FinishLevel3 asks for, so skin 3 starts locked.
    keys::LevelsFinished.Set(2);
    keys::BehemothColor.Set(1);
    engine::World world;
    ASSERT_TRUE(world.LoadSceneFromText(kScene, "skins.json"));
    // Message starts inactive, so this walks the objects instead of using world.Find, which gives
    // null for the Phoenix panel at the end of this test although the scene has one.
    auto message = [&]() -> engine::Object* {
        engine::Object* o = nullptr;
        world.ForEachObject([&](engine::Object& x) { if (!o && x.name() == "Message") o = &x; });
        return o;
    };
    EXPECT_FLOAT_EQ(world.Find("Skin3")->GetComponent<engine::Image>()->color.r, 0.5f);  // greyed
    world.Find("Skin3")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(keys::BehemothColor.Get(), 1);
    ASSERT_TRUE(message()->activeSelf());
    EXPECT_EQ(message()->GetComponentInChildren<engine::Text>()->text, "Finish Y-Class to unlock this skin!");
    for (int i = 0; i < 3 * 60; ++i) world.Frame(1.0f / 60);
    EXPECT_TRUE(message()->activeSelf());
    // 180 frames have run, so 62 more make 242, about 4.03 s: two frames past the four-second
    // limit.
    for (int i = 0; i < 62; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(message()->activeSelf());

    // Once Y-Class is done the same button takes.
    keys::LevelsFinished.Set(3);
    // The scene is not reloaded, so the press has to look at LevelsFinished afresh; a lock decided
    // at load would still refuse.
    world.Find("Skin3")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(keys::BehemothColor.Get(), 3);
    EXPECT_EQ(world.Find("Picture")->GetComponent<engine::Image>()->sprite, "GarageBehemoth3");
    // The Phoenix's panel follows the mech.
    EXPECT_TRUE(world.Find("BehemothSkins") != nullptr);
    EXPECT_EQ(world.Find("PhoenixSkins"), nullptr);
}

}  // namespace
}  // namespace vorlan
