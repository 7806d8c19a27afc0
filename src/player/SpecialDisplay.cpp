/*
 * Polls the mech's state every frame and mirrors it onto buttons, bars, effects and the shield.
 * Some components take the mech from a reference set on them and fall back to the shared
 * VorlanControl instance, others use the instance directly, and the burn effect expects the
 * controller on its own object. The mech is only read, not changed, from here. Missing references
 * make an update skip its work, so these components tolerate a scene without a mech.
 */
#include "player/SpecialDisplay.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {

const auto kGrowReg = engine::RegisterType<ShieldButtonGrow>("ShieldButtonGrow")
                          .Field("tc", &ShieldButtonGrow::tc)
                          .Field("anim", &ShieldButtonGrow::anim)
                          .Field("spr", &ShieldButtonGrow::spr)
                          .Field("startColor", &ShieldButtonGrow::startColor);
const auto kMeshReg = engine::RegisterType<ShieldMesh>("ShieldMesh")
                          .Field("otherAnim", &ShieldMesh::otherAnim)
                          .Field("anim", &ShieldMesh::anim);
const auto kPosReg =
    engine::RegisterType<ShieldPos>("ShieldPos").Field("player", &ShieldPos::player).Field("offset", &ShieldPos::offset);
const auto kTextReg = engine::RegisterType<SpecialText>("SpecialText").Field("text", &SpecialText::text);
const auto kBarReg = engine::RegisterType<SpecialBarPulse>("SpecialBarPulse")
                         .Field("chargeColor", &SpecialBarPulse::chargeColor)
                         .Field("fullColor", &SpecialBarPulse::fullColor)
                         .Field("flashRate", &SpecialBarPulse::flashRate)
                         .Field("readyGlow", &SpecialBarPulse::readyGlow);
const auto kBurnFxReg = engine::RegisterType<MechBurnFx>("MechBurnFx").Field("flames", &MechBurnFx::flames);

VorlanControl* Mech(const engine::Ref<VorlanControl>& set) { return set ? set.get() : VorlanControl::_instance.get(); }

}  // namespace

// ---------------------------------------------------------------- trait button

void ShieldButtonGrow::Start() {
    // References set beforehand are kept; only empty ones are searched for. The colour is taken
    // from the image before the first update dims it, because Update puts it back once the charge
    // is full.
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!spr) spr = GetComponent<engine::Image>();
    if (engine::Image* i = spr.get()) startColor = i->color;
}

void ShieldButtonGrow::Update() {
    VorlanControl* c = Mech(tc);
    engine::Image* image = spr.get();
    if (!c) return;
    // Compares with exactly 1, the same test the shield itself uses, so the button lights up just
    // when the shield can be raised.
    if (c->hoverTimer != 1) {
        if (image) image->SetColor({1, 1, 1, kWaitingAlpha});
        transform().SetLocalScale({1, 1, 1});
        booly = false;
        return;
    }
    if (image) image->SetColor(startColor);
    // The sine is cut off below 1, so the button rests at normal size and swells only near the
    // top: 1.2 * sin(2t) passes 1 for about 0.59 s of each 3.14 s cycle.
    const float v = kPeak * std::sin(kRate * engine::Time::time());
    if (v > 1) {
        transform().SetLocalScale({v, v, v});
        // The flag lets a peak count once, although v stays above 1 for many frames; it is cleared
        // when v falls back.
        if (!booly) {
            booly = true;
            // Every second peak, from the first, turns the child too.
            if (inty % 2 == 0)
                if (engine::Animator* a = anim.get()) a->Play("GunNameRotateRotate");
            ++inty;
        }
    } else {
        transform().SetLocalScale({1, 1, 1});
        booly = false;
    }
}

// ---------------------------------------------------------------- shield mesh

void ShieldMesh::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void ShieldMesh::OnEnable() {
    // Names layer 0 and time 0 so that the clip starts from its beginning at every showing, even
    // if it was cut short before.
    if (engine::Animator* a = anim.get()) a->Play("Grow", 0, 0);
}

void ShieldMesh::Update() {
    engine::Animator* from = otherAnim.get();
    engine::Animator* to = anim.get();
    if (!from || !to) return;
    // Each parameter is checked on both animators, so the two controllers may differ and only what
    // they share is copied.
    for (const char* b : {"isWalking", "isGrounded", "hasJumped", "isHovering", "dead"})
        if (to->HasParameter(b) && from->HasParameter(b)) to->SetBool(b, from->GetBool(b));
    for (const char* f : {"dir", "yVel", "shootTimer"})
        if (to->HasParameter(f) && from->HasParameter(f)) to->SetFloat(f, from->GetFloat(f));
    to->SetLayerWeight(1, from->GetLayerWeight(1));
}

void ShieldPos::Update() {
    engine::Object* p = player.get();
    if (!p && VorlanControl::_instance) p = &VorlanControl::_instance->gameObject();
    if (!p) return;
    const engine::Vec3 at = p->transform().position();
    // The depth is fixed at 0 and the mech's own z is dropped.
    transform().SetPosition({at.x + offset.x, at.y + offset.y, 0});
}

// ---------------------------------------------------------------- meter

void SpecialText::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void SpecialText::Update() {
    engine::Text* t = text.get();
    if (!t || !VorlanControl::_instance) return;
    std::ostringstream s;
    s << VorlanControl::_instance->special1Timer;
    t->SetText(s.str());
}

void SpecialBarPulse::Update() {
    auto* image = GetComponent<engine::Image>();
    VorlanControl* c = VorlanControl::_instance;
    const bool full = c && c->special1Timer >= 1;
    // Compares first, so SetActive is called only when the state changes. Without a mech, full is
    // false and the glow goes off.
    if (engine::Object* glow = readyGlow.get(); glow && glow->activeSelf() != full) glow->SetActive(full);
    if (!image) return;
    if (!full) {
        image->SetColor(chargeColor);
        return;
    }
    // Shifts the sine from -1..1 to 0..1 for the blend: 0 gives the full colour, 1 gives white. At
    // flashRate 3 a cycle takes a third of a second.
    const float k = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * flashRate * engine::Time::time());
    image->SetColor(engine::Color::Lerp(fullColor, engine::Color::White(), k));
}

void MechBurnFx::Update() {
    auto* c = GetComponent<VorlanControl>();
    engine::Object* f = flames.get();
    if (!c || !f) return;
    // Either sign is enough: the burning flag, or a current state that goes by the name
    // "BurnState".
    const bool on = c->burning || (c->currentState && c->currentState->Name() == "BurnState");
    if (f->activeSelf() != on) f->SetActive(on);
}

}  // namespace vorlan
