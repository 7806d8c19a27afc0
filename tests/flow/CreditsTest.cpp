// The credits as a player sees them: the real scene, frames stepped at fixed
// times, taps and keys fed to the interface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FlowStoreFixture.h"
#include "common/GVars.h"
#include "flow/CreditsScreen.h"
#include "flow/SkipButton.h"
#include "platform/render/RenderSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "presentation/Fader.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
// The fixed step makes times exact in frames: one second is 60 of them, whatever the speed of the
// machine.
constexpr float kFrame = 1.0f / 60;

// Plays the real credits scene from a temporary asset folder. The tests advance it by fixed
// frames, feed taps and commands straight to the interface, and read the page, the colours, the
// positions and the active scene's name.
class Credits : public flowtest::StoreFixture {
protected:
    engine::World world;
    engine::UISystem* ui = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        // The game's assets with the real credits and a stand-in title.
        const fs::path assets = fs::path(File()).parent_path() / "assets";
        fs::create_directories(assets / "scenes");
        // Links the entries one by one and leaves out "scenes", so that this folder can have a
        // scenes directory of its own. Linking the whole asset folder would make the files written
        // below land among the real assets.
        for (const auto& e : fs::directory_iterator(VORLAN_ASSETS))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
        fs::create_symlink(fs::path(VORLAN_ASSETS) / "scenes" / "CreditsScene.json",
                           assets / "scenes" / "CreditsScene.json");
        FILE* f = std::fopen((assets / "scenes" / "Title.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(R"({"name":"Title","objects":[]})", f);
        // The file must be closed before the scene is loaded, since until then its text may still
        // sit in the stream's buffer.
        std::fclose(f);
        // Has to come before AssetPath() below, which looks for project.json under this root.
        world.SetAssetRoot(assets.string());
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.MakeCurrent();
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Loopback);
        world.GetSubsystem<engine::RenderSystem>().SetDrawing(false);  // state, not pixels: as headless
        ui = &world.GetSubsystem<engine::UISystem>();
        ui->SetScreenSize({1280, 720});
        GVars::paused = false;
        ASSERT_TRUE(world.LoadSceneNow("CreditsScene"));
        // Stops the test here if the scene has no credits manager, as the helpers below
        // dereference Manager() unchecked.
        ASSERT_NE(Manager(), nullptr);
    }
    void TearDown() override {
        // The time scale is global, so a changed value would alter the timing of later tests.
        engine::Time::SetTimeScale(1);
        StoreFixture::TearDown();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    // Rounds to the nearest frame, since the float division can land just below a whole number and
    // a plain cast would drop a frame. 0.9 s gives 54 frames and 2.1 s gives 126.
    void StepSeconds(float s) { Step(static_cast<int>(std::lround(s / kFrame))); }
    const std::string& scene() const { return world.activeSceneName(); }
    CreditsScreenManager* Manager() { return world.FindObjectOfType<CreditsScreenManager>(); }
    engine::Text* Shown() { return Manager()->text.get(); }
    engine::Vec2 Pos(engine::Ref<engine::RectTransform>& r) { return r.get()->anchoredPosition; }
    engine::RectTransform* SkipRect() { return world.FindObjectOfType<SkipButtonCutscene>()->skipButton.get(); }

    // Press and release are both fed before a single step, so the whole tap is handled within one
    // frame.
    void Tap(engine::Vec2 p) {
        ui->Feed(engine::PointerEvent{engine::kMousePointerId, engine::PointerPhase::Down, p});
        ui->Feed(engine::PointerEvent{engine::kMousePointerId, engine::PointerPhase::Up, p});
        Step();
    }
    // Steps until the last page is up; false if it never comes.
    bool ToLastPage() {
        // Gives up after 7200 frames, which is two minutes of game time, so a stuck page fails the
        // test instead of hanging it. The loop stops on the frame the last page appears, and
        // callers count their seconds from there.
        for (int i = 0; i < 60 * 120 && !Manager()->lastPage(); ++i) Step();
        return Manager()->lastPage();
    }
};

TEST_F(Credits, EachPageFadesInHoldsFadesOutAndTheNextTakesTheOtherSide) {
    CreditsScreenManager& m = *Manager();
    // The test goes on to read the second page's text and picture, so it needs at least two.
    ASSERT_GE(m.pageCount(), 2);
    ASSERT_EQ(m.images.size(), m.texts.size()) << "a picture for every page";
    EXPECT_EQ(Shown()->text, m.texts[0]);
    EXPECT_EQ(m.lovelyImage.get()->sprite, m.images[0]);

    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(Shown()->color.a, 0) << "blank for the first second";
    StepSeconds(2.1f);  // 3 s in
    EXPECT_GT(Shown()->color.a, 0.95f);
    // Kept from before the step, because after it the picture is expected to have this colour and
    // not the text's new one.
    const engine::Color was = Shown()->color;
    Step();
    EXPECT_EQ(m.lovelyImage.get()->color, was) << "the picture follows the text a frame behind";
    // Text and picture stand at opposite sides, at plus and minus the same distance. The signs are
    // swapped on the next page.
    EXPECT_EQ(Pos(m.rect).x, CreditsScreenManager::kSideX);
    EXPECT_EQ(Pos(m.lovelyImageRect).x, -CreditsScreenManager::kSideX);
    EXPECT_EQ(Pos(m.rect).y, CreditsScreenManager::kY);
    StepSeconds(1.9f);  // 4.9 s: still full
    const float held = Shown()->color.a;
    EXPECT_GT(held, 0.95f);
    StepSeconds(1.0f);  // 5.9 s: on its way out
    EXPECT_LT(Shown()->color.a, held * 0.3f);
    EXPECT_EQ(m.index, 0);

    StepSeconds(0.7f);  // past 6.5 s: the next page, on the other side
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(Shown()->text, m.texts[1]);
    EXPECT_EQ(m.lovelyImage.get()->sprite, m.images[1]);
    // The timer starts again with a page. About 6.6 s have been stepped by now, so it should read
    // roughly 0.1 and not 6.6.
    EXPECT_LT(m.timer, 0.5f);
    EXPECT_EQ(Pos(m.rect).x, -CreditsScreenManager::kSideX);
    EXPECT_EQ(Pos(m.lovelyImageRect).x, CreditsScreenManager::kSideX);
    EXPECT_EQ(scene(), "CreditsScene");
}

TEST_F(Credits, TheLastPageFadesTheScreenAtSevenAndAHalfAndTheTitleComesAtEleven) {
    ASSERT_TRUE(ToLastPage());
    CreditsScreenManager& m = *Manager();
    EXPECT_EQ(Shown()->text, m.texts.back());
    Fader* fader = Fader::_instance;
    ASSERT_NE(fader, nullptr);

    // Just short of the 7.5 s mark. An earlier page would have given way at about 6.5 s, but this
    // one has no successor and stays up.
    StepSeconds(7.4f);
    EXPECT_FALSE(m.finished);
    EXPECT_FALSE(fader->fadeToBlack);
    EXPECT_TRUE(m.lastPage()) << "the last page stays";
    StepSeconds(0.2f);  // 7.6 s
    EXPECT_TRUE(m.finished);
    EXPECT_TRUE(fader->fadeToBlack);
    EXPECT_FLOAT_EQ(fader->speed, CreditsScreenManager::kScreenFadeSpeed);
    StepSeconds(3.3f);  // 10.9 s
    EXPECT_EQ(scene(), "CreditsScene");
    StepSeconds(0.3f);
    EXPECT_EQ(scene(), "Title");
}

TEST_F(Credits, ATapSlidesTheSkipButtonInForTwoSecondsAndItLeadsToTheTitle) {
    engine::RectTransform* skip = SkipRect();
    ASSERT_NE(skip, nullptr);
    StepSeconds(1);
    EXPECT_NEAR(skip->anchoredPosition.x, SkipButtonCutscene::kAwayX, 1) << "it starts away";

    Tap({640, 360});
    StepSeconds(1.5f);
    EXPECT_NEAR(skip->anchoredPosition.x, SkipButtonCutscene::kShownX, 1);
    // Restarts the two seconds. At the next check 3 s have passed since the first tap but 1.5 s
    // since this one, so the button is still in. The 2.5 s after that bring it to 4 s, and it has
    // gone.
    Tap({640, 360});  // another tap keeps it
    StepSeconds(1.5f);
    EXPECT_NEAR(skip->anchoredPosition.x, SkipButtonCutscene::kShownX, 1);
    StepSeconds(2.5f);
    EXPECT_NEAR(skip->anchoredPosition.x, SkipButtonCutscene::kAwayX, 1) << "and slides away when left";

    Tap({640, 360});
    StepSeconds(1);
    // The rectangle is read after a second of sliding, so the tap lands where the button is now
    // and not where it started.
    Tap(skip->screenRect().center());
    EXPECT_EQ(scene(), "CreditsScene") << "the skip fades out first";
    StepSeconds(2.1f);
    EXPECT_EQ(scene(), "Title");
}

TEST_F(Credits, EscapeSkipsToTheTitle) {
    StepSeconds(2);
    // Goes in as the interface's cancel command, not as a key, so this covers the skip itself and
    // not how Escape is bound.
    ui->Feed(engine::NavEvent{engine::NavCommand::Cancel});
    Step();
    EXPECT_EQ(scene(), "CreditsScene");
    StepSeconds(2.1f);
    EXPECT_EQ(scene(), "Title");
}

// Every library the game links, and the licences of the game itself, each
// named in the shown pages with its licence.
TEST_F(Credits, NameEveryLinkedLibraryWithItsLicence) {
    std::string all;
    // The pages are joined so that a credit may move to another page freely. The line break keeps
    // a name from matching across the end of one page and the start of the next.
    for (const std::string& t : Manager()->texts) all += t + "\n";
    const char* const kNamed[] = {
        "SDL2 \u2014 zlib licence",          "SDL2_ttf \u2014 zlib licence",
        "FreeType \u2014 FreeType licence",  "HarfBuzz \u2014 MIT",
        "Box2D \u2014 MIT",                  "OpenAL Soft \u2014 LGPL-2.0-or-later",
        "nlohmann-json \u2014 MIT",          "stb \u2014 MIT / public domain",
        "fontconfig \u2014 MIT-style licence",
        "GoogleTest \u2014 BSD-3-Clause",    "Google Benchmark \u2014 Apache-2.0",
        "code: GPL-3.0-or-later",            "art, sound, music and levels: CC-BY-SA-4.0",
        "the Vorlan team",
    };
    // The match is exact, dash and capitals included, so a wording changed in the scene must be
    // changed in the table too. EXPECT lets one run report every missing name.
    for (const char* n : kNamed) EXPECT_NE(all.find(n), std::string::npos) << n;
}

// The starfield rises behind the pages at one unit a second.
TEST_F(Credits, TheStarsRiseBehindThePages) {
    engine::Object* near = world.Find("NearStars");
    engine::Object* far = world.Find("FarStars");
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // The starting heights are taken first because the test measures the distance risen, not a
    // fixed place. Three seconds should give 3 units, and the tolerance of 0.05 is about three
    // frames of movement.
    const float nearY = near->transform().position().y, farY = far->transform().position().y;
    StepSeconds(3);
    EXPECT_NEAR(near->transform().position().y - nearY, 3, 0.05f);
    EXPECT_NEAR(far->transform().position().y - farY, 3, 0.05f);
}

}  // namespace
}  // namespace vorlan
