#pragma once
// Removes an object when an animation or button calls Kill().
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class DestroyRoot : public engine::Component {
public:
    engine::ObjectRef toKill;

    void Kill();
};

}  // namespace vorlan
