#pragma once
// Clips the drawing and the pointer hits of everything below it to its rect.
#include "UiBehaviour.h"

namespace engine {

class RectMask : public UiBehaviour {
public:
    UiRole role() const override { return UiRole::Mask; }
};

}  // namespace engine
