#pragma once
// Brings its object to the front of its siblings (drawn last on a canvas)
// `time` seconds after start and whenever asked.
#include "platform/core/Component.h"

namespace vorlan {

class SetIndex : public engine::Component {
public:
    float time = 0;  // seconds

    void Start() override;
    void Move();
    void WWWWWWWWWWWWW();
};

}  // namespace vorlan
