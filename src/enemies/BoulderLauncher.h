#pragma once
// Stands in for the magma beast where boulders are shown without it: while
// the mech is within `range` along x, it throws a `boulder` every `period`
// seconds with the impulse `launch`, and it counts as the thrower.
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace vorlan {

class BoulderLauncher : public engine::Component {
public:
    engine::TemplateRef boulder;
    float period = 3;
    float range = 20;
    engine::Vec2 launch{-12, 6};

    void Start() override;
    void Throw();
};

}  // namespace vorlan
