/*
 * Registers the marker under its type name, with no fields or operations.
 */
#include "presentation/CameraMusic.h"

#include "platform/core/Registry.h"

namespace vorlan {

static const auto kCameraMusicType = engine::RegisterType<CameraMusic>("CameraMusic");

}  // namespace vorlan
