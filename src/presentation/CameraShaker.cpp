/*
 * Rebuilds the camera's position and rotation from its parent each frame, adding a random roll and
 * slide scaled by GVars::trauma when the stored shake option is on. Awake takes the parent and
 * Update starts afresh from its pose, so offsets never add up between frames.
 */
#include "presentation/CameraShaker.h"

#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace vorlan {

static const auto kCameraShakerType = engine::RegisterType<CameraShaker>("CameraShaker")
                                          .Field("maxAngle", &CameraShaker::maxAngle)
                                          .Field("maxOffset", &CameraShaker::maxOffset)
                                          .Field("angleMult", &CameraShaker::angleMult)
                                          .Field("myParent", &CameraShaker::myParent);

void CameraShaker::Awake() {
    if (auto* parent = transform().parent()) myParent = parent->gameObject().ref();
}

void CameraShaker::Update() {
    auto* parent = myParent.get();
    if (!parent) return;
    engine::Transform& rig = parent->transform();
    // Absent counts as off: only a stored 1 shakes.
    if (keys::ScreenShake.Get() != 1) {
        transform().SetPositionAndRotation(rig.position(), rig.rotation());
        return;
    }
    float r1 = engine::Random::Range(-1.0f, 1.0f);
    float r2 = engine::Random::Range(-1.0f, 1.0f);
    float r3 = engine::Random::Range(-1.0f, 1.0f);
    float t = GVars::trauma;
    // Squaring keeps weak trauma subtle: with maxAngle 1 and angleMult 20, trauma 1 rolls up to 20
    // degrees but 0.5 only up to 5, while the slide merely halves.
    float roll = r1 * maxAngle * angleMult * t * t;
    engine::Vec3 slide{r2 * maxOffset * t, r3 * maxOffset * t, 0};
    transform().SetPositionAndRotation(rig.position() + slide,
                                       rig.rotation() * engine::Quat::Euler(0, 0, roll));
}

}  // namespace vorlan
