#include "player/MoveToPlayer.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/VorlanControl.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<MoveToPlayer>("MoveToPlayer")
                     .Field("speed", &MoveToPlayer::speed)
                     .Field("maxSpeed", &MoveToPlayer::maxSpeed)
                     .Field("canFollow", &MoveToPlayer::canFollow)
                     .Field("healthUp", &MoveToPlayer::healthUp)
                     .Field("hoverUp", &MoveToPlayer::hoverUp)
                     .Field("followRange", &MoveToPlayer::followRange)
                     .Op("TurnOffRigid", &MoveToPlayer::TurnOffRigid)
                     .Op("SetInactive", &MoveToPlayer::SetInactive);

void Place(engine::Component& c, Vec3 at) {
    c.transform().SetPosition(at);
    if (auto* body = c.GetComponent<engine::Rigidbody2D>()) {
        body->SetPosition({at.x, at.y});
        body->SetVelocity({0, 0});
        body->WakeUp();  // a resting mech and a still pickup would not notice each other
    }
}
// The solid shapes it lies on the floor with (the trigger stays as it is).
void RestShapes(engine::Component& c, bool on) {
    std::vector<engine::Collider2D*> shapes;
    c.gameObject().GetComponentsInChildren(shapes, true);
    for (engine::Collider2D* s : shapes)
        if (!s->isTrigger) s->SetEnabled(on);
}
}  // namespace

void MoveToPlayer::Start() {
    if (VorlanControl::_instance) player = &VorlanControl::_instance->gameObject();
}

void MoveToPlayer::OnEnable() {
    canFollow = false;
    taken_ = false;
    near_ = false;
    RestShapes(*this, true);  // a pooled pickup rests again until its flight
    if (wasDynamic_) {        // and falls again, thrown out of the next crate
        if (auto* body = GetComponent<engine::Rigidbody2D>()) body->bodyType = engine::RigidbodyType2D::Dynamic;
        wasDynamic_ = false;
    }
    Invoke("TurnOffRigid", kFollowDelay);
}

void MoveToPlayer::TurnOffRigid() {
    canFollow = true;
    // The flight is ours from here: physics no longer pulls against it.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        wasDynamic_ = body->bodyType == engine::RigidbodyType2D::Dynamic;
        body->bodyType = engine::RigidbodyType2D::Kinematic;
    }
    RestShapes(*this, false);  // nor does its resting shape shove the mech when it arrives
}

void MoveToPlayer::Update() {
    if (!canFollow || taken_) return;
    engine::Object* mech = player.get();
    if (!mech) return;
    const Vec3 here = transform().position();
    const Vec3 target = mech->transform().position();
    if (!near_ && followRange > 0 && Vec3::Distance(here, target) > followRange) return;
    near_ = true;
    const float dt = engine::Time::deltaTime();
    speed = engine::math::Lerp(speed, maxSpeed, dt);
    Place(*this, Vec3::MoveTowards(here, target, speed * dt));
}

void MoveToPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (taken_ || !other.gameObject().CompareTag("Player")) return;
    VorlanControl* m = VorlanControl::_instance;
    if (!m) return;
    taken_ = true;
    if (healthUp != 0) m->ApplyDamage(-healthUp);
    if (hoverUp != 0) m->hoverTimer += hoverUp;
    if (!world().Find(kSoundObject)) {
        // Pickups taken together play one sound.
        engine::Object* s = world().CreateObject(kSoundObject);
        s->transform().SetPosition(transform().position());
        auto* out = s->AddComponent<engine::AudioSource>();
        if (auto* own = GetComponent<engine::AudioSource>()) out->clip = own->clip;
        out->playOnAwake = false;
        out->volume = kSoundVolume;
        out->Play();
        world().Destroy(s, kSoundLife);
    }
    Place(*this, {10000, 10000, 10000});
    Invoke("SetInactive", kInactiveDelay);
}

void MoveToPlayer::SetInactive() { gameObject().SetActive(false); }

}  // namespace vorlan
