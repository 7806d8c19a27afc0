#pragma once
// Base of the layout groups: places the active children (those with a rect)
// inside this rect minus padding, before the children's rects are computed.
// A disabled group leaves its children where it last put them.
#include "RectTransform.h"
#include "UiBehaviour.h"
#include "platform/core/Registry.h"

namespace engine {

class Transform;

class LayoutGroup : public UiBehaviour {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    UiRole role() const override { return UiRole::Layout; }
    // `own` is this object's rect in canvas units.
    virtual void Arrange(const UiRect& own, Transform& self) = 0;

protected:
    static RectTransform* ChildRect(Transform* child);
    static int CountChildren(Transform& self);
    // Puts a child's rect at (left, top) from this rect's upper-left corner.
    static void Place(RectTransform& child, float left, float top, float w, float h);
    static float Sane(float v) { return std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : 0.0f; }
};

template <class T>
TypeBuilder<T>& AddLayoutFields(TypeBuilder<T>& b) {
    return b.Field("paddingLeft", static_cast<float T::*>(&T::paddingLeft))
        .Field("paddingRight", static_cast<float T::*>(&T::paddingRight))
        .Field("paddingTop", static_cast<float T::*>(&T::paddingTop))
        .Field("paddingBottom", static_cast<float T::*>(&T::paddingBottom))
        .Field("childAlignment", static_cast<TextAnchor T::*>(&T::childAlignment));
}

}  // namespace engine
