#pragma once
// A marker that scene data puts on objects other components look for; it
// does nothing itself.
#include "platform/core/Component.h"

namespace vorlan {

class DontKillMe : public engine::Component {};

}  // namespace vorlan
