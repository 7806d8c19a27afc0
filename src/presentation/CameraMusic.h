#pragma once
// Marks the camera that carries a level's music; no behaviour of its own.
#include "platform/core/Component.h"

namespace vorlan {

class CameraMusic : public engine::Component {};

}  // namespace vorlan
