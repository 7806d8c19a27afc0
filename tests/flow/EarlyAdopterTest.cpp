/*
 * Runs a scene whose component pays a one-time welcome grant and shows a thank-you panel, and
 * checks the result through stored credits, the stored marker and the panel's active flag. Every
 * test enters the scene by loading it from JSON text, which is the step that triggers the payment.
 * The marker in the process-wide store links one entry to the next, so tests that enter repeatedly
 * depend on what the earlier entry left there. Clicking the panel is a separate path that plays a
 * sound through a static hook and closes the panel.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FlowStoreFixture.h"
#include "common/StoredKeys.h"
#include "flow/EarlyAdopterManager.h"
#include "flow/StoredProgress.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace vorlan {
namespace {

using engine::Prefs;

// The garage as data: a hidden thank-you panel and the grant pointing at it.
constexpr const char* kScene = R"({"name":"Garage","objects":[
    {"name":"Panel","id":"panel","active":false},
    {"name":"Grant","components":[{"type":"EarlyAdopterManager","earlyAdopterPanel":{"ref":"panel"}}]}
]})";
constexpr const char* kSceneWithoutPanel = R"({"name":"Garage","objects":[
    {"name":"Grant","components":[{"type":"EarlyAdopterManager"}]}]})";

class WelcomeGrant : public flowtest::StoreFixture {
protected:
    engine::World world;
    // Null means that the text failed to load, the object was not found or it has no such
    // component, so callers assert before using the result.
    EarlyAdopterManager* Enter(const char* scene = kScene) {
        if (!world.LoadSceneFromText(scene, "garage.json")) return nullptr;
        engine::Object* o = world.Find("Grant");
        return o ? o->GetComponent<EarlyAdopterManager>() : nullptr;
    }
    // False covers both a panel that is switched off and a component with no panel reference at
    // all.
    static bool PanelShown(EarlyAdopterManager* m) {
        return m->earlyAdopterPanel && m->earlyAdopterPanel->activeSelf();
    }
    void TearDown() override {
        // The hook is static while the click test's lambda captures locals by reference, so a hook
        // left set would outlive the variables it writes to.
        EarlyAdopterManager::playProgressSound = nullptr;
        StoreFixture::TearDown();
    }
};

TEST_F(WelcomeGrant, PaysOnlyWhileTheMarkerIsAbsent) {
    struct Case {
        const char* name;
        std::optional<int> marker;
        int creditsBefore;
        int creditsAfter;
        bool shown;
    };
    const Case cases[] = {
        {"fresh store", {}, 0, 10000, true},
        {"credits already earned", {}, 250, 10250, true},
        {"already paid", 1, 250, 250, false},
        {"marker holds 0: presence is what counts", 0, 250, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store. Without the wipe, the marker written by the first case would
        // stop the second from rising from 250 to 10250.
        Prefs::DeleteAll();
        // An empty optional leaves the key absent, which is a different state from a stored 0.
        if (c.marker) keys::EarlyAdopter.Set(*c.marker);
        keys::Credits.Set(c.creditsBefore);
        EarlyAdopterManager* m = Enter();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(keys::Credits.Get(), c.creditsAfter);
        EXPECT_EQ(PanelShown(m), c.shown);
        EXPECT_TRUE(keys::EarlyAdopter.Present());
    }
}

TEST_F(WelcomeGrant, IsPaidOncePerStoreEvenAcrossANewGame) {
    EarlyAdopterManager* m = Enter();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(keys::Credits.Get(), 10000);
    EXPECT_EQ(keys::EarlyAdopter.Get(), 1);
    // The grant itself is not committed.
    engine::PrefStore disk;
    OpenFromDisk(disk);
    EXPECT_FALSE(disk.HasKey("EarlyAdopter"));

    m = Enter();  // back in the same scene later
    // A second payment would show here as 20000.
    EXPECT_EQ(keys::Credits.Get(), 10000);
    EXPECT_FALSE(PanelShown(m));

    EraseProgressForNewGame();
    m = Enter();
    // The erase sets the credits to 0 but leaves the marker, so entering again adds nothing and
    // the balance stays 0.
    EXPECT_EQ(keys::Credits.Get(), 0);
    EXPECT_FALSE(PanelShown(m));
}

TEST_F(WelcomeGrant, WithoutAPanelStillPays) {
    ASSERT_NE(Enter(kSceneWithoutPanel), nullptr);
    EXPECT_EQ(keys::Credits.Get(), 10000);
    EXPECT_TRUE(keys::EarlyAdopter.Present());
}

TEST_F(WelcomeGrant, ClickPlaysTheProgressSoundThenHidesThePanel) {
    EarlyAdopterManager* m = Enter();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(PanelShown(m));
    int sounds = 0;
    bool shownWhenPlayed = false;
    EarlyAdopterManager::playProgressSound = [&] {
        ++sounds;
        // Reading the panel inside the hook records the order: it is true only if the sound plays
        // before the panel is hidden.
        shownWhenPlayed = PanelShown(m);
    };
    EXPECT_TRUE(m->Call("Click"));  // as the panel's button calls it
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(shownWhenPlayed);
    EXPECT_FALSE(PanelShown(m));

    // With no sound hooked up the click still closes the panel.
    EarlyAdopterManager::playProgressSound = nullptr;
    // The first click closed the panel, so it is reopened by hand; otherwise the check after the
    // second click would hold without the click doing anything.
    m->earlyAdopterPanel->SetActive(true);
    m->Click();
    EXPECT_FALSE(PanelShown(m));
    EXPECT_EQ(keys::Credits.Get(), 10000) << "clicking pays nothing";
}

}  // namespace
}  // namespace vorlan
