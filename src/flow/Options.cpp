/*
 * Keeps the option widgets, their stored keys and the running audio and frame-rate settings in
 * step. When a control is enabled, TakeControl shuts the guard and hooks the change event, the
 * stored value goes into the widget, and ArmGuard starts the wait; from then on Press carries
 * changes back to the key. That order matters, because filling in the widget raises the same event
 * as a player's change. The spring-back slider and the frame-rate meter stand apart and store
 * nothing.
 */
#include "flow/Options.h"

#include <cmath>
#include <string>

#include "common/StoredKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {

const auto kVolumeType = engine::RegisterType<Options_Volume>("Options_Volume")
                             .Field("text", &Options_Volume::text)
                             .Field("music", &Options_Volume::music)
                             .Op("Press", &Options_Volume::Press)
                             .Op("ASDF", &Options_Volume::ASDF);
const auto kFrameRateType = engine::RegisterType<Options_FrameRate>("Options_FrameRate")
                                .Op("Press", &Options_FrameRate::Press)
                                .Op("ASDF", &GuardedOption::ASDF);
const auto kShakeType = engine::RegisterType<Options_ScreenShake>("Options_ScreenShake")
                            .Op("Press", &Options_ScreenShake::Press)
                            .Op("ASDF", &GuardedOption::ASDF);
const auto kResetType = engine::RegisterType<SliderReset>("SliderReset").Op("Release", &SliderReset::Release);
const auto kMeterType = engine::RegisterType<FrameRate>("FrameRate")
                            .Field("m_refreshTime", &FrameRate::m_refreshTime)
                            .Field("text", &FrameRate::text);
const auto kMarkerType = engine::RegisterType<MasterVolume>("MasterVolume");

// The stored frame rate as the toggle reads it: no default, so absent is 0;
// a bad value is repaired to 30 on the way, so the toggle can change it.
int StoredFrameRateRaw() { return keys::FrameRate.Present() ? keys::FrameRate.Get() : 0; }

}  // namespace

// ---- volume sliders

void Options_Volume::OnEnable() {
    // Without a slider on this object the guard is never armed, so Press stays without effect.
    engine::Slider* s = TakeControl(slider);
    if (!s) return;
    // Its own change event comes here and is ignored: the guard is shut.
    s->SetValue(music ? keys::MusicVolume.Get() : keys::MasterVolume.Get());
    ShowPercent();
    // The music slider applies the stored master volume here too, so showing either slider brings
    // the listener up to date.
    engine::AudioListener::SetVolume(keys::MasterVolume.Get());
    ArmGuard();
}

engine::Routine GuardedOption::Guard() {
    // Real time: from the pause menu game time stands still.
    co_await engine::WaitRealSeconds(kOptionsGuardSeconds);
    // A virtual call: for a volume slider it reaches the override, which also looks up the music
    // manager.
    ASDF();
}

void Options_Volume::ASDF() {
    GuardedOption::ASDF();
    // Looked up again each time the guard opens. If no object is called "Music", mm keeps its
    // previous value, and Press checks it before use.
    if (engine::Object* m = world().Find("Music")) mm = m->GetComponent<MusicManager>();
}

void Options_Volume::Press() {
    engine::Slider* s = slider.get();
    if (!canChange || !s) return;
    if (music) {
        keys::MusicVolume.Set(s->value);
        // The key holds the plain slider value; only the manager's limit is scaled.
        if (auto* m = mm.get()) m->maxVolume = s->value * MusicManager::kVolumeScale;
    } else {
        keys::MasterVolume.Set(s->value);
        engine::AudioListener::SetVolume(s->value);
    }
    ShowPercent();
}

void Options_Volume::ShowPercent() {
    engine::Text* t = text.get();
    engine::Slider* s = slider.get();
    if (!t || !s) return;
    // Rounded, not cut off: 0.456 shows as 46%, where a bare cast would give 45%.
    t->SetText(std::to_string(static_cast<int>(std::lround(s->value * 100))) + "%");
}

// ---- frame rate toggle (on = 30)

void Options_FrameRate::OnEnable() {
    engine::Toggle* t = TakeControl(toggle);
    if (!t) return;
    // An absent key reads as 0 and therefore shows as off.
    t->SetIsOn(StoredFrameRateRaw() == 30);
    ArmGuard();
}


void Options_FrameRate::Press() {
    if (canChange) {
        // The stored value is flipped, not the widget's state copied: 30 becomes 60 and 60 becomes
        // 30. This matches the display because OnEnable set the toggle from the same key.
        int stored = StoredFrameRateRaw();
        if (stored == 30) keys::FrameRate.Set(60);
        else if (stored == 60) keys::FrameRate.Set(30);
    }
    // Applied even while the guard is shut.
    engine::Time::SetTargetFrameRate(keys::FrameRate.Get());
}

// ---- screen-shake toggle (on = shake)

void Options_ScreenShake::OnEnable() {
    engine::Toggle* t = TakeControl(toggle);
    if (!t) return;
    // An absent key is written as 1, so shake starts on and Press finds a value it can flip.
    if (!keys::ScreenShake.Present()) keys::ScreenShake.Set(1);
    t->SetIsOn(keys::ScreenShake.Get() != 0);
    ArmGuard();
}


void Options_ScreenShake::Press() {
    if (!canChange) return;
    int stored = keys::ScreenShake.Get();
    if (stored == 1) keys::ScreenShake.Set(0);
    else if (stored == 0) keys::ScreenShake.Set(1);
}

// ---- spring-back slider

void SliderReset::Awake() {
    // The slider may be on this object or two levels up, as when the component sits on a slider's
    // handle.
    me = GetComponent<engine::Slider>();
    if (!me) {
        engine::Transform* p = transform().parent();
        engine::Transform* pp = p ? p->parent() : nullptr;
        if (pp) me = pp->gameObject().GetComponent<engine::Slider>();
    }
    engine::Slider* s = me.get();
    if (!s) return;
    engine::Ref<SliderReset> self(this);
    // One handler serves both events. If a single release raises both, the second call just sets 0
    // again.
    auto release = [self] {
        if (auto* r = self.get()) r->Release();
    };
    s->dragEnded.AddListener(release);
    s->pointerReleased.AddListener(release);
}

void SliderReset::Release() {
    if (auto* s = me.get()) s->SetValue(0);
}

// ---- frame-rate meter

void FrameRate::Awake() { engine::Time::SetTargetFrameRate(60); }

void FrameRate::Update() {
    // Counts frames until the refresh time is reached; the next frame, itself not counted, works
    // out the average. With steps of 0.0625 s and a refresh time of 0.5, eight frames add up to
    // 0.5 s and the ninth call stores 8 / 0.5 = 16.
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += engine::Time::deltaTime();
        ++m_frameCounter;
    } else {
        m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
}

}  // namespace vorlan
