#pragma once
// Two points kept with an object for people laying out a scene; no behaviour.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vorlan {

class Line : public engine::Component {
public:
    engine::Vec3 p0, p1;
};

}  // namespace vorlan
