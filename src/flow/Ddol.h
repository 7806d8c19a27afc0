#pragma once
// Objects kept across scene loads.
#include "platform/core/Component.h"

namespace vorlan {

// Keeps its object; a second one (the same object met again in a reloaded
// scene) removes its own object, so exactly one lives on.
class ddol : public engine::Component {
public:
    void Awake() override;
};

}  // namespace vorlan
