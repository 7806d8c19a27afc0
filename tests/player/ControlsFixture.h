/*
 * Runs the on-screen controls through a frame loop the test advances by hand. SetUp loads the
 * project settings, binds the input, sizes the screen and instantiates the canvas, then leaves the
 * first input frame open with the screen size already applied. The event helpers open a frame only
 * when none is open, which begun_ tracks, and Step closes it, hands the input to the interface and
 * advances the world. Events sent between two Step calls therefore arrive together in one frame.
 */
#pragma once
// The on-screen controls canvas from the game's own template, an event
// system, and input fed the way the app feeds it: input events for the frame,
// then the interface's pointer events from them, then the frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/UiBridge.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/UIButtons.h"

namespace vorlan::controlstest {

using engine::Vec2;

// SetUp also uses this as the fixed step, so frame time and physics time advance by the same
// amount.
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kScreenW = 1480, kScreenH = 720;  // half the reference size

class ControlsTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Input input;
    engine::UISystem* ui = nullptr;
    engine::Object* controls = nullptr;
    engine::LogCapture logs;

    // A problem logged anywhere during the test fails it, even when its own expectations held.
    void TearDown() override { EXPECT_EQ(logs.Problems(), 0) << logs.Text(); }

    void SetUp() override {
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.time().fixedDeltaTime = kFrame;
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
        ui = &world.GetSubsystem<engine::UISystem>();
        ui->SetScreenSize({kScreenW, kScreenH});
        world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        auto tmpl = world.LoadTemplate("ControlsCanvas", err);
        ASSERT_TRUE(tmpl) << err;
        controls = world.Instantiate(*tmpl);
        BeginFrame();
        input.Apply(engine::InputEvent::MakeScreenSize(kScreenW, kScreenH));
    }

    // The events of the next frame go in between BeginFrame and Step.
    void BeginFrame() {
        input.BeginFrame();
        begun_ = true;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Only the first pass can find a frame already open, with the test's events in it.
            // With Step(3), the second and third frames open here and carry no new events.
            if (!begun_) BeginFrame();
            input.EndEvents(kFrame);
            // The interface must be fed after EndEvents has closed the frame's input and before
            // world.Frame, or the controls would react a frame late.
            engine::FeedInterface(world, input);  // as the app does
            world.Frame(kFrame);
            begun_ = false;
        }
    }

    void FingerDown(int finger, Vec2 at) { Touch(engine::InputEventType::TouchDown, finger, at); }
    void FingerMove(int finger, Vec2 at) { Touch(engine::InputEventType::TouchMove, finger, at); }
    void FingerUp(int finger, Vec2 at) { Touch(engine::InputEventType::TouchUp, finger, at); }
    void PressKey(engine::Key k, bool down) {
        if (!begun_) BeginFrame();
        input.Apply(engine::InputEvent::MakeKey(k, down));
    }
    void Apply(const engine::InputEvent& e) {
        if (!begun_) BeginFrame();
        input.Apply(e);
    }

    // Any object of the controls canvas by name.
    engine::Object& Control(const std::string& name) const {
        engine::Transform* t = FindBelow(controls->transform(), name);
        // ADD_FAILURE records the miss without leaving the function, so the canvas root is
        // returned to keep the reference valid.
        if (!t) ADD_FAILURE() << "no " << name;
        return t ? t->gameObject() : *controls;
    }
    UIButtons& Button(const std::string& name) const { return *Control(name).GetComponent<UIButtons>(); }
    engine::RectTransform& Rect(const std::string& name) const {
        return *Control(name).GetComponent<engine::RectTransform>();
    }
    Vec2 ScreenCentre(const std::string& name) const { return Rect(name).screenRect().center(); }
    float CanvasScale() const { return controls->GetComponent<engine::Canvas>()->scaleFactor(); }

private:
    void Touch(engine::InputEventType type, int finger, Vec2 at) {
        if (!begun_) BeginFrame();
        input.Apply(engine::InputEvent::MakeTouch(type, finger, at));
    }
    // Searches depth first and returns the first match, so with duplicate names the earlier branch
    // wins. The starting transform itself is not compared.
    static engine::Transform* FindBelow(engine::Transform& t, const std::string& name) {
        for (engine::Transform* c : t.children()) {
            if (c->gameObject().name() == name) return c;
            if (engine::Transform* f = FindBelow(*c, name)) return f;
        }
        return nullptr;
    }
    bool begun_ = false;
};

}  // namespace vorlan::controlstest
