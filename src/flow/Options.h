#pragma once
// The options panel's controls: master and music volume sliders, the frame
// rate toggle (on = 30) and the screen-shake toggle. Each reads its stored key
// when shown and writes it when the player changes it. The set-up's own change
// events are ignored: a control accepts changes only once 0.05 s of real time
// have passed since it was shown, so the panel also works from the pause menu
// (time scale 0).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/MusicManager.h"

namespace vorlan {

inline constexpr float kOptionsGuardSeconds = 0.05f;

// What the three controls share: the guard that opens kOptionsGuardSeconds of
// real time after the control is shown, and closes when it is hidden.
class GuardedOption : public engine::Component {
public:
    bool canChange = false;

    void OnDisable() override { canChange = false; }
    // Opens the guard (a timed call by this name also reaches it).
    virtual void ASDF() { canChange = true; }
    // The player changed the control (its change event comes here).
    virtual void Press() {}

protected:
    void ArmGuard() {
        canChange = false;
        StartRoutine(Guard());
    }
    // Shuts the guard, takes the own object's control into `slot` and, the
    // first time, listens to its changes. Null when the object has none.
    template <class Control>
    Control* TakeControl(engine::Ref<Control>& slot) {
        canChange = false;
        slot = GetComponent<Control>();
        Control* c = slot.get();
        if (c && !listening_) {
            listening_ = true;
            engine::Ref<GuardedOption> self(this);
            c->valueChanged.AddListener([self](auto) {
                if (auto* me = self.get()) me->Press();
            });
        }
        return c;
    }

private:
    engine::Routine Guard();
    bool listening_ = false;
};

class Options_Volume : public GuardedOption {
public:
    engine::Ref<engine::Slider> slider;  // own object's, taken when enabled
    engine::Ref<engine::Text> text;      // the percentage
    bool music = false;                  // music slider, else master
    engine::Ref<MusicManager> mm;  // on the object named "Music", once the guard opens

    void OnEnable() override;
    void Press() override;
    void ASDF() override;

private:
    void ShowPercent();
};

class Options_FrameRate : public GuardedOption {
public:
    engine::Ref<engine::Toggle> toggle;

    void OnEnable() override;
    void Press() override;
};

class Options_ScreenShake : public GuardedOption {
public:
    engine::Ref<engine::Toggle> toggle;

    void OnEnable() override;
    void Press() override;
};

// A slider that springs back to 0 when let go.
class SliderReset : public engine::Component {
public:
    engine::Ref<engine::Slider> me;
    void Awake() override;
    void Release();
};

// Frame-rate meter; creating one sets the target to 60 for its scene.
class FrameRate : public engine::Component {
public:
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
    float m_refreshTime = 0.5f;
    engine::Ref<engine::Text> text;  // not written

    void Awake() override;
    void Update() override;
};

// A marker without behaviour.
class MasterVolume : public engine::Component {};

}  // namespace vorlan
