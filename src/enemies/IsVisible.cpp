/*
 * Points the camera's CameraFocus at this object while the player is inside its trigger.
 * OnTriggerStay2D sets the focus, OnTriggerExit2D clears it, and UnTrigger clears it and then
 * shuts the trigger object down.
 */
#include "enemies/IsVisible.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace vorlan {

namespace {
const auto regFocus = engine::RegisterType<CameraFocus>("CameraFocus")
                          .Field("stuck", &CameraFocus::stuck)
                          .Field("stickyDistance", &CameraFocus::stickyDistance)
                          .Field("zDistance", &CameraFocus::zDistance);
const auto reg = engine::RegisterType<IsVisible>("IsVisible")
                     .Field("cam", &IsVisible::cam)
                     .Field("newZDist", &IsVisible::newZDist)
                     .Field("zDist", &IsVisible::zDist)
                     .Field("stickToMe", &IsVisible::stickToMe)
                     .Field("chooseZDist", &IsVisible::chooseZDist)
                     .Field("chooseZValue", &IsVisible::chooseZValue)
                     .Op("UnTrigger", &IsVisible::UnTrigger);
}  // namespace

void IsVisible::Update() {
    // Searches each frame until a CameraFocus turns up; until then the trigger methods do nothing.
    if (!cam) cam = world().FindObjectOfType<CameraFocus>();
}

void IsVisible::OnTriggerStay2D(engine::Collider2D& other) {
    CameraFocus* c = cam.get();
    if (!c || !other.gameObject().CompareTag("Player")) return;
    c->objectOfInterest = &gameObject();
    // chooseZDist counts only together with stickToMe.
    if (stickToMe) {
        c->stuck = true;
        if (chooseZDist) c->stickyDistance = chooseZValue;
    }
}

void IsVisible::OnTriggerExit2D(engine::Collider2D& other) {
    CameraFocus* c = cam.get();
    if (!c || !other.gameObject().CompareTag("Player")) return;
    // newZDist serves only as a switch here: any value but 0 restores zDist.
    if (newZDist != 0) c->zDistance = zDist;
    c->objectOfInterest = nullptr;
    c->stuck = false;
}

void IsVisible::UnTrigger() {
    if (CameraFocus* c = cam.get()) {
        c->objectOfInterest = nullptr;
        c->stuck = false;
    }
    // Only this component and the child objects are switched off; the object itself stays active.
    SetEnabled(false);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

}  // namespace vorlan
