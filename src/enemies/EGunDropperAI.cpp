/*
 * Moves a flier against its own right axis along a sine wave while it carries a hidden pickup,
 * then lets both go on the first hit. Start copies the pickup from its template and sets its gun
 * type from the spawner on the parent object. Update keeps flier and pickup at the same point, and
 * HurtAction sets the flag that stops Update, leaving both to physics.
 */
#include "enemies/EGunDropperAI.h"

#include <cmath>

#include "enemies/GunDropperSource.h"
#include "enemies/GunPickupFields.h"
#include "enemies/WalkerLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<EGunDropperAI>("EGunDropperAI")
                     .Field("MoveSpeed", &EGunDropperAI::MoveSpeed)
                     .Field("frequency", &EGunDropperAI::frequency)
                     .Field("magnitude", &EGunDropperAI::magnitude)
                     .Field("gunPickUp", &EGunDropperAI::gunPickUp)
                     .Op("HurtAction", &EGunDropperAI::HurtAction);
}  // namespace

void EGunDropperAI::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    pos = transform().position();
    axis = {0, 1, 0};
    const GunDropperSource* spawner = nullptr;
    // The spawner is looked up on the parent once, here. Without one the pickup is still made and
    // carried, but keeps the gun type its template came with.
    if (engine::Transform* p = transform().parent()) spawner = p->gameObject().GetComponent<GunDropperSource>();
    if (spawner) floor = spawner->floorMask;
    if (!gunPickUp) return;
    engine::Object* copy = world().Instantiate(gunPickUp, pos, engine::Quat::Identity());
    if (!copy) return;
    gunPickUpObject = copy;
    engine::Component* pickup = copy->GetComponent("GunPickUp");
    gpu = engine::ComponentRefBase(pickup);
    copy->SetActive(false);
    if (!spawner) return;
    // Only the field for the mech's size at this moment is written, so a later change of size
    // leaves the pickup as it is.
    switch (WalkerLink::Size()) {
        case static_cast<int>(VorlanSize::Small):
            pType = spawner->pGunDropperType;
            if (pickup) SetGunField(*pickup, "pGunType", pType);
            break;
        case static_cast<int>(VorlanSize::Normal):
            fType = spawner->fGunDropperType;
            if (pickup) SetGunField(*pickup, "fGunType", fType);
            break;
        default:
            bType = spawner->bGunDropperType;
            if (pickup) SetGunField(*pickup, "bGunType", bType);
            break;
    }
}

void EGunDropperAI::Update() {
    if (hit) return;
    const float dt = engine::Time::deltaTime();
    pos += -transform().right() * (dt * MoveSpeed);
    // The wave is added to the path centre, not accumulated in it, so the flier stays within
    // magnitude of a steadily moving point. With the defaults that is half a unit, and a full wave
    // takes 2 * pi / 20, about 0.31 s.
    const Vec3 at = pos + axis * (std::sin(engine::Time::time() * frequency) * magnitude);
    transform().SetPosition(at);
    if (engine::Object* copy = gunPickUpObject.get()) copy->transform().SetPosition(at);
}

void EGunDropperAI::HurtAction() {
    if (hit) return;
    if (auto* body = rb.get()) {
        body->AddForce({-kHitPush, 0}, engine::ForceMode2D::Impulse);
        body->gravityScale = kFallGravity;
    }
    hit = true;
    gameObject().SetLayer(engine::Layers::NameToLayer("EnemyIgnorePlayer"));
    if (engine::Object* copy = gunPickUpObject.get()) {
        copy->SetActive(true);
        if (auto* b = copy->GetComponent<engine::Rigidbody2D>())
            b->AddForce({0, kPickupToss}, engine::ForceMode2D::Impulse);
    }
}

}  // namespace vorlan
