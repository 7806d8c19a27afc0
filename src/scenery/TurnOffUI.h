#pragma once
// A marker left on interface objects; it does nothing.
#include "platform/core/Component.h"

namespace vorlan {

class TurnOffUI : public engine::Component {};

}  // namespace vorlan
