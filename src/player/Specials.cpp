/*
 * Decides, frame by frame, whether the mech may use its special or its shield, and starts them.
 * Special is the entry point: a full special1Timer makes the button pulse and accepts the input,
 * then a Small mech changes to PhoenixSpecialState while a Large one stays in its state with
 * double damage and the shield up. Two timed routines take the shield down again. They share
 * behemothDamageMult, which also tells them whether a special is running.
 */
#include "player/Specials.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Selectable.h"
#include "player/NormalState.h"
#include "player/PhoenixSpecialState.h"
#include "player/UIButtons.h"
#include "player/VorlanControl.h"

namespace vorlan::specials {

namespace {

// Every renderer under the object draws with the named material. Kept
// every frame of a special, so a frame that changes nothing allocates nothing.
void Wear(const engine::ObjectRef& o, const std::string& material) {
    engine::Object* obj = o.get();
    if (!obj || material.empty()) return;
    // Static, so its capacity survives between calls; the contents are rebuilt each time and mean
    // nothing afterwards.
    static std::vector<engine::Renderer*> parts;
    parts.clear();
    obj->GetComponentsInChildren(parts, true);
    // Stays true for an object without renderers, which then returns before the material lookup.
    bool same = true;
    for (engine::Renderer* r : parts) same = same && r->sharedMaterial().name() == material;
    if (same) return;
    auto m = engine::Material::FindShared(material);
    if (!m) return;
    for (engine::Renderer* r : parts) r->SetSharedMaterial(m);
}

void SetActive(const engine::ObjectRef& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
}

// The pulse's scales are for a button that rests at scale 2; ours rest at 1.
void SetButton(UIButtons* b, bool usable, float scale) {
    if (!b) return;
    if (auto* s = b->GetComponent<engine::Selectable>()) s->SetInteractable(usable);
    // Rescales so that kPulseBase comes out as 1. A scale of 0 means "leave the size alone" and
    // changes only whether the button can be used.
    const float ours = scale / kPulseBase;
    if (scale > 0) b->transform().SetLocalScale({ours, ours, ours});
}

engine::Routine EndSpecial(engine::Ref<VorlanControl> mech) {
    co_await engine::WaitSeconds(kSpecialTime);
    // The reference is resolved only after the wait, because the mech may be gone by then.
    VorlanControl* c = mech.get();
    if (!c) co_return;
    c->behemothDamageMult = 1;
    HideShield(*c);
}

engine::Routine EndShield(engine::Ref<VorlanControl> mech) {
    co_await engine::WaitSeconds(kShieldTime);
    VorlanControl* c = mech.get();
    // A running special keeps the shield up until it ends.
    if (c && c->behemothDamageMult == 1) HideShield(*c);
}

// The on-screen button counts first. The input button is asked for only if a binding for it
// exists.
bool SpecialHeld(const NormalState& s) {
    if (UIButtons* b = s.specialButton.get(); b && b->held) return true;
    const engine::Input& in = engine::Input::Current();
    return in.bindings().FindButton(kSpecialButton) && in.ButtonHeld(kSpecialButton);
}

}  // namespace

// C raises the shield only while no button or axis is bound to it; otherwise one press would do
// two things.
bool ShieldKeyFree() {
    const engine::InputBindings& b = engine::Input::Current().bindings();
    for (const engine::ButtonBinding& button : b.buttons)
        for (engine::Key k : button.keys)
            if (k == engine::Key::C) return false;
    for (const engine::AxisBinding& axis : b.axes) {
        for (engine::Key k : axis.positive)
            if (k == engine::Key::C) return false;
        for (engine::Key k : axis.negative)
            if (k == engine::Key::C) return false;
    }
    return true;
}

void ShowShield(VorlanControl& c, bool special) {
    // The special and the plain shield share the same two objects and differ only in material, so
    // the latest call decides the look.
    const std::string& mat = special ? c.special1Mat : c.shieldMat;
    SetActive(c.behemothShield, true);
    SetActive(c.behemothShieldGun, true);
    Wear(c.behemothShield, mat);
    Wear(c.behemothShieldGun, mat);
}

void HideShield(VorlanControl& c) {
    SetActive(c.behemothShield, false);
    SetActive(c.behemothShieldGun, false);
}

// Returns true only when the mech's state was replaced, which tells the caller that s is no longer
// the current state.
bool Special(NormalState& s, VorlanControl& c) {
    UIButtons* button = s.specialButton.get();
    engine::Component* host = s.mono.get();
    bool replaced = false;
    if (c.special1Timer >= 1) {
        s.special1SineTimer += engine::Time::deltaTime();
        SetButton(button, true, kPulseBase + kPulseDepth * std::sin(kPulseRate * s.special1SineTimer));
        if (SpecialHeld(s)) {
            if (engine::AudioSource* sound = c.specialSound.get()) sound->Play();
            switch (c.myVorlanSize) {
                case VorlanSize::Small: {
                    engine::log::Debug("Small special");
                    // Emptying the meter first keeps a button that is still held from firing again
                    // on the next frame.
                    c.special1Timer = 0;
                    SetButton(button, false, kPulseBase);
                    if (engine::Animator* a = s.anim.get()) a->Play("Special");
                    auto special = std::make_shared<PhoenixSpecialState>(c);
                    special->monoParser(host);
                    c.SetState(special);
                    replaced = true;
                    break;
                }
                case VorlanSize::Large:
                    engine::log::Debug("DO SPECIAL");
                    c.special1Timer = 0;
                    SetButton(button, false, kPulseBase);
                    // The multiplier is set together with the shield and put back by EndSpecial;
                    // until then EndShield sees a value other than 1 and leaves the shield up.
                    c.behemothDamageMult = 2;
                    ShowShield(c, true);
                    if (host) host->StartRoutine(EndSpecial(&c));
                    break;
                case VorlanSize::Normal: break;
            }
        }
    } else {
        // The size stays as it is while charging. Clearing the sine timer lets the next pulse
        // begin from the resting size, since sin(0) is 0.
        SetButton(button, false, 0);
        s.special1SineTimer = 0;
    }
    if (replaced) return true;

    const bool key = engine::Input::GetKey(engine::Key::C) && ShieldKeyFree();
    // Raising the shield takes a Large mech, the C key or s.trait, a hoverTimer of exactly 1 and
    // an existing shield object. The timer is then spent, so holding the key doesn't start another
    // EndShield each frame.
    if (c.myVorlanSize == VorlanSize::Large && (key || s.trait) && c.hoverTimer == 1 && c.behemothShield) {
        ShowShield(c, false);
        if (host) host->StartRoutine(EndShield(&c));
        c.hoverTimer = 0;
    }
    return false;
}

}  // namespace vorlan::specials
