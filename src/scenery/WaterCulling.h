#pragma once
// A marker on water surfaces; drawing already skips what is out of view, so
// it does nothing.
#include "platform/core/Component.h"

namespace vorlan {

class WaterCulling : public engine::Component {};

}  // namespace vorlan
