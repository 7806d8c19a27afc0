/*
 * Creates the three menu canvases hidden under its own object, then switches between running and
 * paused through GVars::paused. A lost controller or lost focus leads to the same Pause call,
 * which parks the shared trauma and stops the clock. Update drains that trauma at shakeDegMult per
 * second.
 */
#include "presentation/GlobalVariables.h"

#include "common/DesktopKeys.h"
#include "common/GVars.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace vorlan {

static const auto kGlobalVariablesType =
    engine::RegisterType<GlobalVariables>("GlobalVariables")
        .Field("pauseCanvas", &GlobalVariables::pauseCanvas)
        .Field("optionsCanvas", &GlobalVariables::optionsCanvas)
        .Field("quitCanvas", &GlobalVariables::quitCanvas)
        .Field("shakeDegMult", &GlobalVariables::shakeDegMult)
        .Field("tempTrauma", &GlobalVariables::tempTrauma)
        .Op("Pause", &GlobalVariables::Pause);

void GlobalVariables::Awake() {
    Place(pauseCanvas);
    Place(optionsCanvas);
    Place(quitCanvas);
}

void GlobalVariables::Place(PlacedTemplate& slot) {
    if (!slot.tmpl) return;
    engine::Object* made = world().Instantiate(slot.tmpl, {0, 0, 0}, engine::Quat::Identity());
    if (!made) return;
    made->transform().SetParent(&transform());
    made->SetActive(false);
    slot.instance = made;
}

void GlobalVariables::Update() {
    // Pause is a toggle, so without the paused test a lost controller would resume a paused game.
    // The canvas test avoids stopping time with no menu to show.
    if (!GVars::paused && pauseCanvas.get() && engine::Input::Current().activeControllerLost()) Pause();
    // Clamped in the same frame, so a drained shake never runs negative.
    if (GVars::trauma > 0) GVars::trauma -= engine::Time::deltaTime() * shakeDegMult;
    if (GVars::trauma <= 0) GVars::trauma = 0;
}

void GlobalVariables::OnApplicationFocus(bool focused) {
    if (!focused && !GVars::paused && pauseCanvas.get() && keys::PauseOnFocusLoss.Get() != 0) Pause();
}

void GlobalVariables::Pause() {
    // Returns before the flip, so resuming is blocked as well as pausing.
    if (leaving_) return;
    GVars::paused = !GVars::paused;
    if (GVars::paused) {
        tempTrauma = GVars::trauma;
        // CameraShaker does not scale its shake by time, so stopping the clock alone would not
        // still the picture.
        GVars::trauma = 0;
        engine::Time::SetTimeScale(0);
        if (auto* c = pauseCanvas.get()) c->SetActive(true);
    } else {
        // Overwrites the current value, so trauma added during the pause is dropped.
        GVars::trauma = tempTrauma;
        engine::Time::SetTimeScale(1);
        // Resuming from the options or quit panel (Escape, a lost pad) closes them too.
        for (auto* slot : {&pauseCanvas, &optionsCanvas, &quitCanvas})
            if (auto* c = slot->get()) c->SetActive(false);
    }
}

}  // namespace vorlan
