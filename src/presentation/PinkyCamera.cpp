/*
 * Each frame shifts the object by speed times the frame time, so the pace does not depend on the
 * frame rate.
 */
#include "presentation/PinkyCamera.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<PinkyCamera>("PinkyCamera").Field("speed", &PinkyCamera::speed);
}  // namespace

void PinkyCamera::Update() { transform().Translate(transform().right() * (speed * engine::Time::deltaTime()), true); }

}  // namespace vorlan
