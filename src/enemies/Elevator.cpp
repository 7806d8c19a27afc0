/*
 * Carries the mech along two straight legs, with Update placing the lift from a timer and two
 * flags that tell which leg is running. Either trigger path calls Started, which raises the
 * barriers and schedules the first StartMovement; a second StartMovement call begins the last leg.
 * Update also notices the arrival and does the closing steps once. PlayerDied puts position and
 * flags back for another ride.
 */
#include "enemies/Elevator.h"

#include "enemies/MechanismLink.h"
#include "enemies/PlayerLink.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<Elevator>("Elevator")
                     .Field("endPosition", &Elevator::endPosition)
                     .Field("timey", &Elevator::timey)
                     .Field("stop", &Elevator::stop)
                     .Field("warningCanvas", &Elevator::warningCanvas)
                     .Field("cinemaTest", &Elevator::cinemaTest)
                     .Op("Triggered", &Elevator::Triggered)
                     .Op("Started", &Elevator::Started)
                     .Op("StartMovement", &Elevator::StartMovement)
                     .Op("PlayerDied", &Elevator::PlayerDied);
const auto regStart = engine::RegisterType<StartElevator>("StartElevator");

bool IsMech(const engine::Collider2D& c) { return c.gameObject().CompareTag("Player"); }
}  // namespace

void Elevator::Start() {
    startPosition = transform().position();
    // Turns the offset into a world position in place, so this must run once only. From y 0 with
    // an offset of -20, the end is y -20 and MiddleStop gives -10.
    endPosition = startPosition + endPosition;
    timer = kIdleTimer;
    if (transform().childCount() < kBarriers || !stop || !cinemaTest)
        engine::log::Warn("Elevator \"", gameObject().name(), "\": missing ",
                             transform().childCount() < kBarriers ? "barrier children" : !stop ? "stop" : "cinemaTest",
                             "; it rides without them");
}

void Elevator::ShowBarriers(bool on) {
    for (int i = 0; i < kBarriers && i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(on);
}

void Elevator::OnTriggerEnter2D(engine::Collider2D& other) {
    // `moved` is shared with Triggered, so only one of the two triggers starts the ride. A second
    // Started would schedule another StartMovement and send the lift past the middle without
    // waiting.
    if (moved || !IsMech(other)) return;
    Started();
    moved = true;
}

void Elevator::Triggered() {
    if (moved) return;
    Started();
    moved = true;
    if (!warningCanvas) return;
    engine::Object* canvas = world().Find("Canvas");
    // The warning becomes a sibling of the object named "Canvas", or gets a null parent if there
    // is none.
    engine::Transform* parent = canvas ? canvas->transform().parent() : nullptr;
    engine::Object* warning = world().Instantiate(*warningCanvas.tmpl);
    if (warning) warning->transform().SetParent(parent, false);
}

void Elevator::Started() {
    ShowBarriers(true);
    Invoke("StartMovement", kStartDelay);
}

void Elevator::StartMovement() {
    // The flags add up: the first call sets only goingToMiddle, the next adds goingToBottom.
    // Zeroing the timer starts the new leg from its beginning.
    if (!goingToMiddle) goingToMiddle = true;
    else if (!goingToBottom) goingToBottom = true;
    timer = 0;
}

void Elevator::Update() {
    timer += engine::Time::deltaTime();
    // At the default 0.4 a leg lasts 2.5 s: after 1.25 s t is 0.5, half way. The clamp then holds
    // the lift at the stop.
    const float t = engine::math::Clamp01(timer * timey);
    // Tested first because goingToMiddle is still true on the second leg.
    if (goingToBottom) transform().SetPosition(engine::Vec3::Lerp(MiddleStop(), endPosition, t));
    else if (goingToMiddle) transform().SetPosition(engine::Vec3::Lerp(startPosition, MiddleStop(), t));
    const engine::Vec3 d = transform().position() - endPosition;
    // Compares squared lengths, which avoids a square root; `finished` keeps the steps below from
    // running again each frame.
    if (finished || d.x * d.x + d.y * d.y + d.z * d.z > kArrived * kArrived) return;
    ShowBarriers(false);
    finished = true;
    engine::Transform* mech = PlayerLink::Mech();
    if (engine::Object* marker = cinemaTest.get(); marker && mech) marker->transform().SetPosition(mech->position());
    MechanismLink::ReturnMechToStartParent();
    if (engine::Object* s = stop.get()) s->SetActive(true);
}

void Elevator::PlayerDied() {
    transform().SetPosition(startPosition);
    timer = kIdleTimer;
    ShowBarriers(false);
    // Clearing `moved` lets the triggers start the lift again.
    moved = goingToMiddle = goingToBottom = finished = false;
}

void StartElevator::OnTriggerEnter2D(engine::Collider2D& other) {
    // Travels up the parents to the Elevator, whose Triggered is registered under this name.
    if (IsMech(other)) gameObject().SendMessageUpwards("Triggered");
}

}  // namespace vorlan
