#pragma once
// Base of the interface's own components. The layout pass sorts an object's
// components by role with one cast each, instead of one cast per type.
#include "platform/core/Component.h"

namespace engine {

enum class UiRole { Rect, Graphic, Selectable, Layout, Mask };

class UiBehaviour : public Component {
public:
    virtual UiRole role() const = 0;
};

}  // namespace engine
