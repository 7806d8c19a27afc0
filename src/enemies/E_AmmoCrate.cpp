/*
 * Holds a hidden gun pickup from start-up until the crate's health runs out, then releases it and
 * breaks the crate apart. Start makes the pickup and records how each fracture piece sits.
 * EnemyHealth sends HurtAction on each hit, and the crate opens on the first one that finds health
 * used up. Respawn reverses all this from the recorded poses. The `dead` flag ties the two
 * together: it makes the break happen once and tells Respawn whether the pickup has already left
 * the crate.
 */
#include "enemies/E_AmmoCrate.h"

#include "enemies/ECrate.h"
#include "enemies/EnemyHealth.h"
#include "enemies/Fractures.h"
#include "enemies/GunPickupFields.h"
#include "enemies/MechanismLink.h"
#include "enemies/Shrink.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<E_AmmoCrate>("E_AmmoCrate")
                     .Field("gunPickUp", &E_AmmoCrate::gunPickUp)
                     .Field("bType", &E_AmmoCrate::bType)
                     .Field("fType", &E_AmmoCrate::fType)
                     .Field("pType", &E_AmmoCrate::pType)
                     .Field("fractures", &E_AmmoCrate::fractures)
                     .Field("explosionPS", &E_AmmoCrate::explosionPS)
                     .Field("psToStop", &E_AmmoCrate::psToStop)
                     .Field("gunMark", &E_AmmoCrate::gunMark)
                     .Op("HurtAction", &E_AmmoCrate::HurtAction)
                     .Op("IgnoreCollision", &E_AmmoCrate::IgnoreCollision)
                     .Op("Destroy", &E_AmmoCrate::Destroy)
                     .Op("Respawn", &E_AmmoCrate::Respawn);
}  // namespace

// Both references are cleared first, so with no template or a failed copy they stay null and
// HurtAction skips the pickup steps. The gun kind is not written here but at the break, when the
// mech's size is read again.
void E_AmmoCrate::MakePickup() {
    gpuGO = engine::ObjectRef();
    gpu = engine::ComponentRefBase();
    if (!gunPickUp) return;
    engine::Object* copy = world().Instantiate(gunPickUp, transform().position(), engine::Quat::Identity());
    if (!copy) return;
    gpuGO = copy;
    gpu = engine::ComponentRefBase(copy->GetComponent("GunPickUp"));
    copy->SetActive(false);
}

// Sizes other than Small and Normal fall to bType. HurtAction repeats this mapping to fill the
// pickup, so the two switches must change together or the plate's colour will not match the gun.
GunType E_AmmoCrate::KindForMech() const {
    switch (WalkerLink::Size()) {
        case static_cast<int>(VorlanSize::Small): return pType;
        case static_cast<int>(VorlanSize::Normal): return fType;
        default: return bType;
    }
}

void E_AmmoCrate::Start() {
    eh = GetComponent<EnemyHealth>();
    if (engine::ShapeRenderer* mark = gunMark.get())
        mark->color = MechanismLink::GunColor(static_cast<int>(KindForMech()));
    MakePickup();
    fractureEulers.clear();
    fracturePos.clear();
    // A null piece still adds a zero entry to both lists, which keeps them index for index with
    // `fractures` for Respawn.
    for (const engine::ObjectRef& r : fractures) {
        const engine::Object* p = r.get();
        fractureEulers.push_back(p ? p->transform().localEulerAngles() : engine::Vec3{});
        fracturePos.push_back(p ? p->transform().localPosition() : engine::Vec3{});
    }
    Invoke("IgnoreCollision", kIgnoreDelay);
}

void E_AmmoCrate::IgnoreCollision() { IgnoreMech(*this); }

void E_AmmoCrate::HurtAction() {
    const EnemyHealth* h = eh.get();
    // EnemyHealth lowers health before it sends this message, so the value is already current: at
    // 10 health a hit of 15 arrives here as -5 and opens the crate.
    if (dead || !h || h->health > 0) return;
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    // The kind is set while the copy is still inactive, so whatever runs when it is activated
    // below already finds it.
    if (engine::Component* pickup = gpu.getBase()) {
        switch (WalkerLink::Size()) {
            case static_cast<int>(VorlanSize::Small): SetGunField(*pickup, "pGunType", pType); break;
            case static_cast<int>(VorlanSize::Normal): SetGunField(*pickup, "fGunType", fType); break;
            default: SetGunField(*pickup, "bGunType", bType); break;
        }
    }
    if (engine::Object* copy = gpuGO.get()) {
        copy->SetActive(true);
        if (auto* body = copy->GetComponent<engine::Rigidbody2D>())
            body->AddForce({0, kPickupToss}, engine::ForceMode2D::Impulse);
    }
    // Destroy only deactivates the crate, which leaves the object in place for Respawn.
    Invoke("Destroy", kDestroyDelay);
    dead = true;
    Fractures::Break(fractures, transform().position());
    MakeEffect(*this, explosionPS);
    for (auto& ps : psToStop)
        if (engine::ParticleSystem* p = ps.get()) p->Stop();
}

void E_AmmoCrate::Destroy() { gameObject().SetActive(false); }

void E_AmmoCrate::Respawn() {
    // EnemyHealth keeps ammunition crates at factor 1 even in hard mode, so maxHealth is also what
    // the crate started with.
    if (EnemyHealth* h = eh.get()) h->health = h->maxHealth;
    transform().SetRotation(engine::Quat::Identity());
    // A crate that was never broken still holds its unreleased copy: it is
    // replaced, not left behind hidden.
    if (engine::Object* old = gpuGO.get(); old && !dead && !old->activeSelf()) world().Destroy(old);
    MakePickup();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    // Must come after the check on the old copy above, which needs the previous value: a pickup
    // already released stays in the world, and only the reference to it is replaced.
    dead = false;
    // A respawn less than 2 s after the break would otherwise have the rebuilt crate switched off
    // by the pending call.
    CancelInvoke("Destroy");
    const engine::Vec3 whole{kPieceScale, kPieceScale, kPieceScale};
    // Shrinking is stopped before the scale goes back, so that it does not work against the
    // restored size.
    for (const engine::ObjectRef& r : fractures) {
        engine::Object* p = r.get();
        if (!p) continue;
        if (auto* body = p->GetComponent<engine::Rigidbody3D>()) world().Destroy(body);
        if (auto* s = p->GetComponent<Shrink>()) s->StopShrinking();
        p->transform().SetLocalScale(whole);
    }
    // Bounded by the shortest of the three lists; before Start has filled the poses, nothing is
    // moved.
    for (size_t i = 0; i < fractures.size() && i < fractureEulers.size() && i < fracturePos.size(); ++i) {
        engine::Object* p = fractures[i].get();
        if (!p) continue;
        p->transform().SetLocalEulerAngles(fractureEulers[i]);
        p->transform().SetLocalPosition(fracturePos[i]);
        p->transform().SetLocalScale(whole);
    }
    for (auto& ps : psToStop)
        if (engine::ParticleSystem* p = ps.get()) p->Play();
    // The mech walks through a rebuilt crate as through a new one.
    Invoke("IgnoreCollision", kIgnoreDelay);
}

}  // namespace vorlan
