#pragma once
// Drifts along its own up direction at one unit a second (rising bubbles,
// scrolling credits).
#include "platform/core/Component.h"

namespace vorlan {

class ScrollScript : public engine::Component {
public:
    bool isScrolling = false;
    float rotation = 0;  // its own x angle at start, degrees

    void Start() override;
    void Update() override;
};

}  // namespace vorlan
