#pragma once
// Keeps its size at `numero` whatever its parent's scale.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class SetScale : public engine::Component {
public:
    float numero = 2;
    engine::ObjectRef parent;  // taken at start

    void Start() override;
    void Update() override;
};

}  // namespace vorlan
