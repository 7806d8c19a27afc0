#include "player/TouchControlsVisibility.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"

namespace vorlan {

namespace {
const auto kType = engine::RegisterType<TouchControlsVisibility>("TouchControlsVisibility")
                       .Field("shown", &TouchControlsVisibility::shown);
}  // namespace

void TouchControlsVisibility::Update() {
    engine::InputDevice d = engine::Input::Current().lastDevice();
    if (d == seen_) return;
    seen_ = d;
    if (d == engine::InputDevice::Keyboard || d == engine::InputDevice::Controller) {
        Show(false);
    } else if (d == engine::InputDevice::Touch) {
        const bool wereAway = !shown;
        Show(true);
        if (wereAway) PressAgain();
    }
}

// The interface met this frame's new fingers while the controls were away;
// it hears them again (in the next input phase, now that the controls are
// there), so the press that brought them back lands on the control under it.
void TouchControlsVisibility::PressAgain() {
    engine::UISystem* ui = world().FindSubsystem<engine::UISystem>();
    if (!ui) return;
    for (const engine::Touch& t : engine::Input::Current().touches())
        if (t.phase == engine::TouchPhase::Began)
            ui->Feed(engine::PointerEvent{static_cast<int>(t.fingerId), engine::PointerPhase::Down, t.position});
}

// The children go, not the canvas: this component keeps listening. Only the
// ones it sent away come back (the Phoenix has no shield button).
void TouchControlsVisibility::Show(bool on) {
    shown = on;
    engine::Transform& t = transform();
    if (!on) {
        for (int i = 0; i < t.childCount(); ++i) {
            engine::Object& child = t.GetChild(i)->gameObject();
            if (!child.activeSelf()) continue;
            child.SetActive(false);
            away_.emplace_back(&child);
        }
        return;
    }
    for (const engine::ObjectRef& r : away_)
        if (engine::Object* o = r.get()) o->SetActive(true);
    away_.clear();
}

void TouchControlsVisibility::Bring(engine::Object& control) {
    engine::Transform* parent = control.transform().parent();
    auto* v = parent ? parent->gameObject().GetComponent<TouchControlsVisibility>() : nullptr;
    if (v && !v->shown) {
        if (std::none_of(v->away_.begin(), v->away_.end(), [&](const engine::ObjectRef& r) { return r.get() == &control; }))
            v->away_.emplace_back(&control);
        return;
    }
    control.SetActive(true);
}

void TouchControlsVisibility::KeepHidden(engine::Object& control) {
    control.SetActive(false);
    engine::Transform* parent = control.transform().parent();
    if (!parent) return;
    if (auto* v = parent->gameObject().GetComponent<TouchControlsVisibility>())
        std::erase_if(v->away_, [&](const engine::ObjectRef& r) { return r.get() == &control; });
}

}  // namespace vorlan
