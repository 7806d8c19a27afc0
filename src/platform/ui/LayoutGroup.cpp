/*
 * Shared helpers for choosing and placing children; counting and placing use the same ChildRect
 * test.
 */
#include "LayoutGroup.h"

#include "platform/core/Object.h"

namespace engine {

RectTransform* LayoutGroup::ChildRect(Transform* child) {
    Object& o = child->gameObject();
    if (!o.activeSelf()) return nullptr;
    return o.GetComponent<RectTransform>();
}

int LayoutGroup::CountChildren(Transform& self) {
    int n = 0;
    for (Transform* c : self.children())
        if (ChildRect(c)) ++n;
    return n;
}

void LayoutGroup::Place(RectTransform& child, float left, float top, float w, float h) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = {w, h};
    // Measured upward from the upper-left anchor: left 10, top 20, size 100 by 40 and a centred
    // pivot give (60, -40).
    child.anchoredPosition = {left + w * child.pivot.x, -top - h + h * child.pivot.y};
}

}  // namespace engine
