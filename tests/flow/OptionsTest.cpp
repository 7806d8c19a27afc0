// The options panel opened from the pause menu (time scale 0): each control
// shows its stored key, ignores its own set-up, writes and applies changes.
#include <gtest/gtest.h>

#include <string>

#include "FlowStoreFixture.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "flow/Options.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "presentation/GlobalVariables.h"
#include "presentation/MusicManager.h"

namespace vorlan {
namespace {

constexpr float kFrame = 1.0f / 60;
// The smallest scene the panel needs: GlobalVariables names the canvases, the EventSystem is there
// for the fed pointer events, and the music object lets the slider test read maxVolume back.
constexpr const char* kLevel = R"({"name":"Level","objects":[
  {"name":"GlobalVariables","components":[{"type":"GlobalVariables","pauseCanvas":"PauseCanvas",
     "optionsCanvas":"OptionsCanvas","quitCanvas":"QuitCanvas"}]},
  {"name":"Music","components":[{"type":"AudioSource","playOnAwake":false},{"type":"MusicManager"}]},
  {"name":"EventSystem","components":[{"type":"EventSystem"}]}]})";
// Every control path is taken relative to the GlobalVariables transform, so the options canvas has
// to hang below that object under its instance name, with the suffix.
const std::string kPanel = "OptionsCanvas(Clone)/OptionsPanel/";

class OptionsPanel : public flowtest::StoreFixture {
protected:
    engine::World world;
    engine::UISystem* ui = nullptr;
    GlobalVariables* gv = nullptr;

    // The world is made current and the screen sized before the scene loads. Clicks are aimed
    // through screen rectangles, so they depend on that size. The last Step runs one frame with
    // the game already paused.
    void SetUp() override {
        StoreFixture::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        world.MakeCurrent();
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Loopback);
        ui = &world.GetSubsystem<engine::UISystem>();
        ui->SetScreenSize({2960, 1440});
        ASSERT_TRUE(world.LoadSceneFromText(kLevel, "level.json"));
        gv = world.Find("GlobalVariables")->GetComponent<GlobalVariables>();
        GVars::paused = false;
        gv->Pause();  // options are opened from the pause menu: game time stands still
        Step();
    }
    // Time scale and the paused flag are static and outlive the world. Without this reset the next
    // test would start with game time at 0.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GVars::paused = false;
        StoreFixture::TearDown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    // Showing the panel costs one frame, 1/60 s or about 0.017 s of real time, which counts
    // towards the 0.05 s guard.
    void Open() {
        gv->optionsCanvas.get()->SetActive(true);
        Step();
    }
    void Close() {
        gv->optionsCanvas.get()->SetActive(false);
        Step();
    }
    // The result of Find is dereferenced unchecked, so the path must name an existing control.
    engine::Object* At(const std::string& path) { return &gv->transform().Find(kPanel + path)->gameObject(); }
    template <class T>
    T* Get(const std::string& path) {
        return At(path)->GetComponent<T>();
    }
    // Presses and releases at a point `fraction` of the way across the control and halfway up, so
    // on a slider the fraction is also the value aimed for. Passing false for `step` runs no
    // frame, which lets a second click share the next one.
    void Click(const std::string& path, float fraction = 0.5f, bool step = true) {
        engine::UiRect r = Get<engine::RectTransform>(path)->screenRect();
        engine::Vec2 p{r.x + fraction * r.w, r.y + r.h * 0.5f};
        ui->Feed(engine::PointerEvent{engine::kMousePointerId, engine::PointerPhase::Down, p});
        ui->Feed(engine::PointerEvent{engine::kMousePointerId, engine::PointerPhase::Up, p});
        if (step) Step();
    }
    std::string Percent(const std::string& row) { return Get<engine::Text>(row + "Row/Percent")->text; }
};

TEST_F(OptionsPanel, ShowingReadsEveryKeyAndChangesNone) {
    keys::MasterVolume.Set(0.35f);
    keys::MusicVolume.Set(0.6f);
    keys::FrameRate.Set(60);
    keys::ScreenShake.Set(0);
    Open();
    // Ten frames are about 0.17 s, well past the guard, so a control that wrote its key late
    // during set-up would be caught by the checks below.
    Step(10);
    EXPECT_FLOAT_EQ(Get<engine::Slider>("MasterRow/MasterSlider")->value, 0.35f);
    EXPECT_EQ(Percent("Master"), "35%");
    EXPECT_FLOAT_EQ(Get<engine::Slider>("MusicRow/MusicSlider")->value, 0.6f);
    EXPECT_EQ(Percent("Music"), "60%");
    // The frame-rate toggle is on for 30 and off for 60.
    EXPECT_FALSE(Get<engine::Toggle>("FrameRate")->isOn);
    EXPECT_FALSE(Get<engine::Toggle>("ScreenShake")->isOn);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.35f);
    EXPECT_FLOAT_EQ(keys::MasterVolume.Get(), 0.35f);
    EXPECT_FLOAT_EQ(keys::MusicVolume.Get(), 0.6f);
    EXPECT_EQ(keys::FrameRate.Get(), 60);
    EXPECT_EQ(keys::ScreenShake.Get(), 0);

    // An absent screen-shake key is written as on when shown.
    Close();
    // The key is removed while the panel is hidden, because the value is read and repaired when
    // the panel is shown.
    engine::Prefs::DeleteKey("ScreenShake");
    Open();
    EXPECT_EQ(keys::ScreenShake.Get(), 1);
    EXPECT_TRUE(Get<engine::Toggle>("ScreenShake")->isOn);
}

TEST_F(OptionsPanel, TheGuardOpensAfterAFewRealFramesWhilePaused) {
    keys::FrameRate.Set(30);
    keys::ScreenShake.Set(1);
    Open();  // one frame: under 0.05 s
    // No frame is run here, so both clicks fall into the second frame after opening, at about
    // 0.033 s. A frame for each click would bring the total to 0.05 s, right at the limit.
    Click("FrameRate", 0.5f, false);
    Click("ScreenShake");
    EXPECT_EQ(keys::FrameRate.Get(), 30) << "too early";
    EXPECT_EQ(keys::ScreenShake.Get(), 1) << "too early";
    EXPECT_EQ(engine::Time::targetFrameRate(), 30) << "the rate is applied even before the guard opens";
    Step(3);  // past 0.05 s of real time; game time has not moved
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Click("FrameRate");
    Click("ScreenShake");
    // Five frames had passed before these clicks, about 0.083 s, so now both the key and the
    // applied rate change.
    EXPECT_EQ(keys::FrameRate.Get(), 60);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(keys::ScreenShake.Get(), 0);
}

TEST_F(OptionsPanel, TogglesFlipOnlyTheKnownValues) {
    // `shownOn` is the toggle's state before the click, and `after` is the stored key once it has
    // been clicked.
    struct Case {
        const char* control;
        std::string_view key;
        int before, after;
        bool shownOn;
    };
    // A stored rate of 45 is shown as on, like 30, and one click stores 60. A stored shake of 7 is
    // shown as off, and one click stores 1.
    const Case cases[] = {
        {"FrameRate", keys::FrameRate.name, 30, 60, true},
        {"FrameRate", keys::FrameRate.name, 60, 30, false},
        // A bad value is repaired to its default when the page reads it, so the toggle works again.
        {"FrameRate", keys::FrameRate.name, 45, 60, true},
        {"FrameRate", keys::FrameRate.name, 0, 60, true},
        {"ScreenShake", keys::ScreenShake.name, 1, 0, true},
        {"ScreenShake", keys::ScreenShake.name, 0, 1, false},
        {"ScreenShake", keys::ScreenShake.name, 7, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.before));
        // Written while the panel is closed, so that the following Open has to read it.
        engine::Prefs::SetInt(c.key, c.before);
        Open();
        EXPECT_EQ(Get<engine::Toggle>(c.control)->isOn, c.shownOn);
        // With the frame from Open this makes five, about 0.083 s, so the click lands after the
        // guard has opened.
        Step(4);
        Click(c.control);
        // The fallback of -1 matches no expected value, so a missing key fails the check.
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.after);
        // Hiding the panel makes the next case's Open a fresh showing that reads its own key.
        Close();
    }
}

TEST_F(OptionsPanel, SlidersWriteAndApplyAtOnceAndSurviveAReopen) {
    Open();
    Step(4);
    auto* mm = world.Find("Music")->GetComponent<MusicManager>();
    Click("MasterRow/MasterSlider", 0.35f);
    // The value comes from a pointer position within the slider's rectangle, hence a small
    // tolerance in place of equality.
    EXPECT_NEAR(keys::MasterVolume.Get(), 0.35f, 0.002f);
    EXPECT_EQ(Percent("Master"), "35%");
    EXPECT_NEAR(engine::AudioListener::volume(), 0.35f, 0.002f);
    Click("MusicRow/MusicSlider", 1.0f);
    EXPECT_FLOAT_EQ(keys::MusicVolume.Get(), 1.0f);
    // The key keeps the slider's own 1.0 while the music manager gets a tenth of it, so full
    // volume is 0.1 there.
    EXPECT_FLOAT_EQ(mm->maxVolume, 0.1f);
    Click("MusicRow/MusicSlider", 0.0f);
    EXPECT_FLOAT_EQ(mm->maxVolume, 0.0f);
    EXPECT_EQ(Percent("Music"), "0%");

    Close();
    Open();
    EXPECT_NEAR(Get<engine::Slider>("MasterRow/MasterSlider")->value, 0.35f, 0.002f);
    EXPECT_EQ(Percent("Master"), "35%");
    EXPECT_EQ(Percent("Music"), "0%");
    // Saving must come before the second store is opened, since that one sees only what has
    // reached the disk. The fallbacks of 1 below differ from both expected values, so a key that
    // was not saved would show.
    engine::Prefs::Save();
    engine::PrefStore disk;
    OpenFromDisk(disk);
    EXPECT_NEAR(disk.GetFloat("MasterVolume", 1), 0.35f, 0.002f);
    EXPECT_EQ(disk.GetFloat("MusicVolume", 1), 0.0f);
}

}  // namespace
}  // namespace vorlan
