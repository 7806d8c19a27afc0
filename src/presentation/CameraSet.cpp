/*
 * Finds the rig as the main camera's parent, at creation and again shortly after, and hands it
 * this zone's two height settings when an object tagged Player enters.
 */
#include "presentation/CameraSet.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace vorlan {

static const auto kCameraSetType = engine::RegisterType<CameraSet>("CameraSet")
                                       .Field("cam", &CameraSet::cam)
                                       .Field("followY", &CameraSet::followY)
                                       .Field("followOnYWhenGrounded", &CameraSet::followOnYWhenGrounded)
                                       .Op("GetCam", &CameraSet::GetCam);

void CameraSet::Awake() {
    GetCam();
    Invoke("GetCam", kGetCamDelay);
}

void CameraSet::GetCam() {
    auto* main = engine::Camera::main();
    auto* rig = main ? main->transform().parent() : nullptr;
    // A failed lookup leaves cam as it was, so the second attempt cannot lose a rig found by the
    // first.
    if (!rig) return;
    if (auto* c = rig->gameObject().GetComponent<CameraControl>()) cam = c;
}

void CameraSet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    auto* c = cam.get();
    if (!c) return;
    // There is no exit handler: the settings stay on the rig after the player has left the zone.
    c->followY = followY;
    c->followOnYWhenGrounded = followOnYWhenGrounded;
    // Without height tracking the follow point would hang where it was.
    if (!followY) c->StartHit();
}

}  // namespace vorlan
