/*
 * Keeps an enemy's health and turns hits into messages, red flashes and a single payout. Start
 * sets the health and captures the resting colours; ApplyDamage then drives the rest. FlashRed
 * tints the renderers and schedules ResetColor, which puts the captured colours back. Big enemies
 * also poll HurtFlash, so they blink while low on health. Membership of the shared Pool follows
 * enabling, disabling, destruction and death.
 */
#include "enemies/EnemyHealth.h"

#include <algorithm>

#include "common/StoredKeys.h"
#include "enemies/PlayerLink.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"

namespace vorlan {

using engine::Color;

engine::WorldList<EnemyHealth> EnemyHealth::Pool;

namespace {

constexpr Color kRed{1, 0, 0, 1};

// Moves each channel, alpha included, towards opaque red. Blue (0, 0, 1, 1) at t 0.5 becomes (0.5,
// 0, 0.5, 1).
Color Blend(Color from, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (kRed.r - from.r) * t, from.g + (kRed.g - from.g) * t,
            from.b + (kRed.b - from.b) * t, from.a + (kRed.a - from.a) * t};
}

// Accepts null, so callers can pass references that were left unset.
void SetMain(engine::ShapeRenderer* r, Color c) {
    if (r) r->material().SetColor("_Color", c);
}

const auto reg = engine::RegisterType<EnemyHealth>("EnemyHealth")
                     .Field("flashRed", &EnemyHealth::flashRed)
                     .Field("multiple", &EnemyHealth::multiple)
                     .Field("maxHealth", &EnemyHealth::maxHealth)
                     .Field("health", &EnemyHealth::health)
                     .Field("canHurtFlash", &EnemyHealth::canHurtFlash)
                     .Field("healthMult", &EnemyHealth::healthMult)
                     .Field("healthBar", &EnemyHealth::healthBar)
                     .Field("flashTime", &EnemyHealth::flashTime)
                     .Field("flashMultiplier", &EnemyHealth::flashMultiplier)
                     .Field("oColor", &EnemyHealth::oColor)
                     .Field("rend", &EnemyHealth::rend)
                     .Field("skinnedMesh", &EnemyHealth::skinnedMesh)
                     .Field("ignoreSelf", &EnemyHealth::ignoreSelf)
                     .Field("multipleRend", &EnemyHealth::multipleRend)
                     .Field("oColors", &EnemyHealth::oColors)
                     .Field("credits", &EnemyHealth::credits)
                     .Field("dead", &EnemyHealth::dead)
                     .Op("ApplyDamage", &EnemyHealth::ApplyDamage)
                     .Op("HurtFlash", &EnemyHealth::HurtFlash)
                     .Op("FlashRed", &EnemyHealth::FlashRed)
                     .Op("ResetColor", &EnemyHealth::ResetColor);

}  // namespace

bool EnemyHealth::InPool(const EnemyHealth* e) {
    return Pool.contains(e);
}

// Squared distances sort the same way as real ones, so no root is taken. Returns null when the
// pool is empty.
EnemyHealth* EnemyHealth::FindClosestEnemy(engine::Vec3 pos) {
    EnemyHealth* best = nullptr;
    float bestSq = 0;
    for (EnemyHealth* e : Pool) {
        engine::Vec3 d = e->transform().position() - pos;
        float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!best || sq < bestSq) {
            best = e;
            bestSq = sq;
        }
    }
    return best;
}

EnemyHealth::~EnemyHealth() { Leave(); }

// The check keeps the pool free of duplicates, which would outlast a single Leave.
void EnemyHealth::Join() {
    if (!InPool(this)) Pool.push_back(this);
}

// Reached from disabling, destruction, the destructor and death, so it may run for an enemy that
// has already left.
void EnemyHealth::Leave() {
    Pool.erase(this);
}

void EnemyHealth::OnEnable() { Join(); }
void EnemyHealth::OnDisable() { Leave(); }
void EnemyHealth::OnDestroy() { Leave(); }

void EnemyHealth::Start() {
    health = maxHealth;

    // Crates never get the hard-mode health; ammunition crates neither.
    float factor = 1;
    if (keys::HardMode.Get() == 1 && !gameObject().GetComponent("E_AmmoCrate"))
        factor = gameObject().GetComponent("ECrate") ? 1.0f : 1.8f;
    healthMult = factor;
    // Only `health` is scaled: with maxHealth 200, hard mode starts at 360, while the low-health
    // limit still comes from 200 and stays at 40.
    health = static_cast<int>(static_cast<float>(health) * factor);

    // Above 100 the enemy counts as big. The check repeats every 0.2 s and HurtFlash sets a flash
    // of 0.1 s, which gives an even blink.
    if (maxHealth > 100) {
        canHurtFlash = true;
        HurtFlash();
        InvokeRepeating("HurtFlash", 0.2f, 0.2f);
    }

    // The colour is read only when the renderer is found here. With `rend` set in data, oColor
    // keeps its data value unless skinnedMesh replaces it below.
    if (!rend) {
        if (auto* r = gameObject().GetComponentInChildren<engine::ShapeRenderer>()) {
            rend = r;
            if (r->activeMaterial().HasColor("_Color"))
                oColor = r->activeMaterial().GetColor("_Color");
            else
                engine::log::Debug("EnemyHealth: ", gameObject().name(), " has no _Color to flash");
        }
    }
    // Our rigs have no separate skinned kind: a skinned part is named in data.
    if (auto* s = skinnedMesh.get()) oColor = s->activeMaterial().GetColor("_Color");

    if (multiple) {
        for (auto& ref : multipleRend) {
            // A null entry still pushes this clear black, because FlashRed and ResetColor pair the
            // two lists by index.
            Color c{0, 0, 0, 0};
            if (auto* r = ref.get()) {
                const auto& m = r->activeMaterial();
                if (m.HasColor("_Color")) c = m.GetColor("_Color");
                else if (m.HasColor("_BaseColor1")) c = m.GetColor("_BaseColor1");
                else c = m.GetColor("_EmissionColor");
            }
            oColors.push_back(c);
        }
    }
    // The flash tints each renderer's own copy of its material: make the
    // copies now, not on the first hit in the middle of a fight.
    if (flashRed || canHurtFlash) {
        if (!ignoreSelf)
            if (auto* r = rend.get()) r->material();
        if (auto* s = skinnedMesh.get()) s->material();
        if (multiple)
            for (auto& ref : multipleRend)
                if (auto* r = ref.get()) r->material();
    }
}

// Health drops before HurtAction goes out, so receivers can judge death from it, while `dead` is
// set only afterwards. Later hits on a dead enemy still lower health and send the message, but
// stop before the payout.
void EnemyHealth::ApplyDamage(int damage) {
    if (!enabled()) return;
    health -= damage;
    gameObject().SendMessage("HurtAction");
    if (auto* bar = healthBar.get())
        bar->SetFillAmount(static_cast<float>(health) / static_cast<float>(maxHealth));
    // While the low-health blink runs it already shows the red.
    if (flashRed && !LowHealthBlinking()) FlashRed();
    if (health > 0 || dead) return;
    PayCredits();
    dead = true;
    Leave();
}

// The mech comes first and the ship is asked only when there is no mech. If the matching hook is
// unset, nothing is paid.
void EnemyHealth::PayCredits() {
    if (PlayerLink::Mech()) {
        if (PlayerLink::mechAddCredits) PlayerLink::mechAddCredits(credits);
    } else if (PlayerLink::Ship()) {
        if (PlayerLink::shipAddCredits) PlayerLink::shipAddCredits(credits);
    }
}

void EnemyHealth::ApplyKnockback(engine::Vec3 pos, int damage) {
    // Most enemies have no receiver; the list would be built for nothing on every hit.
    if (!gameObject().HasReceiver("KnockbackAction")) return;
    // Receivers get a two-item list, position first and damage second.
    gameObject().SendMessage("KnockbackAction", engine::Value(engine::Value::List{pos, damage}));
}

void EnemyHealth::HurtFlash() {
    // The limit is strict: with maxHealth 200, 40 health does not blink and 39 does. The longer
    // flashTime then stays for later flashes too.
    if (maxHealth * 0.2f > static_cast<float>(health)) {
        flashTime = 0.1f;
        FlashRed();
    }
}

void EnemyHealth::FlashRed() {
    // The default multiplier of 1 tints half way to red; 2 or more gives full red.
    float t = flashMultiplier * 0.5f;
    if (!ignoreSelf) SetMain(rend.get(), Blend(oColor, t));
    SetMain(skinnedMesh.get(), Blend(oColor, t));
    if (multiple)
        for (size_t i = 0; i < multipleRend.size() && i < oColors.size(); ++i)
            SetMain(multipleRend[i].get(), Blend(oColors[i], t));
    Invoke("ResetColor", flashTime);
}

// Uses the stored colours, not the current ones, so overlapping flashes cannot make the resting
// colour drift.
void EnemyHealth::ResetColor() {
    SetMain(rend.get(), oColor);
    SetMain(skinnedMesh.get(), oColor);
    if (multiple)
        for (size_t i = 0; i < multipleRend.size() && i < oColors.size(); ++i)
            SetMain(multipleRend[i].get(), oColors[i]);
}

void EnemyHealth::OnBecameInvisible() {
    engine::Transform* mech = PlayerLink::Mech();
    // Only an enemy with a smaller x than the mech is switched off; one still ahead may come into
    // view again. Without a mech nothing happens.
    if (mech && transform().position().x < mech->position().x) gameObject().SetActive(false);
}

void EnemyHealth::OnTriggerEnter2D(engine::Collider2D& other) {
    int killer = engine::Layers::NameToLayer("EnemyKiller");
    // A negative layer number is never taken as a match. The whole hierarchy is switched off from
    // its root, not just this object.
    if (killer >= 0 && other.gameObject().layer() == killer)
        transform().root().gameObject().SetActive(false);
}

}  // namespace vorlan
