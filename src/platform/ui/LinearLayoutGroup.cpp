/*
 * Lays children out in a line along the main axis chosen by vertical_. A first pass adds up the
 * sizes and gaps so the whole run can be aligned, and a second places each child and advances the
 * position.
 */
#include "LinearLayoutGroup.h"

#include "platform/core/Transform.h"

namespace engine {

namespace {
struct Axis {
    float avail;     // space inside the padding
    bool control;
    bool expand;
};
// A child's size on one axis: its own, or a share of the space when controlled.
float ChildSize(const Axis& a, float own, float share) {
    // Both flags are needed; control without expand leaves the child's own size.
    if (a.control && a.expand) return share;
    return own;
}
}  // namespace

void LinearLayoutGroup::Arrange(const UiRect& own, Transform& self) {
    int n = CountChildren(self);
    if (n == 0) return;
    float gap = Sane(spacing);
    float pl = Sane(paddingLeft), pr = Sane(paddingRight), pt = Sane(paddingTop), pb = Sane(paddingBottom);
    Axis w{own.w - pl - pr, childControlWidth, childForceExpandWidth};
    Axis h{own.h - pt - pb, childControlHeight, childForceExpandHeight};
    Axis& main = vertical_ ? h : w;
    // The gaps come off before dividing: 320 of space, 3 children and a gap of 10 give 300 / 3 =
    // 100 each.
    float share = std::fmax(0.0f, (main.avail - gap * static_cast<float>(n - 1)) / static_cast<float>(n));
    float content = gap * static_cast<float>(n - 1);
    for (Transform* c : self.children())
        if (RectTransform* rt = ChildRect(c)) {
            Vec2 s = rt->SizeIn(own);
            content += vertical_ ? ChildSize(h, s.y, share) : ChildSize(w, s.x, share);
        }
    Vec2 f = AnchorFraction(childAlignment);
    float pos = (main.avail - content) * (vertical_ ? 1.0f - f.y : f.x);
    for (Transform* c : self.children()) {
        RectTransform* rt = ChildRect(c);
        if (!rt) continue;
        // Read before Place overwrites the child's anchors and size, so it matches the first pass.
        Vec2 s = rt->SizeIn(own);
        // The cross axis is not divided between children, so an expanded child takes all of the
        // space there.
        float cw = vertical_ ? ChildSize(w, s.x, w.avail) : ChildSize(w, s.x, share);
        float ch = vertical_ ? ChildSize(h, s.y, share) : ChildSize(h, s.y, h.avail);
        if (vertical_) {
            Place(*rt, pl + (w.avail - cw) * f.x, pt + pos, cw, ch);
            pos += ch + gap;
        } else {
            Place(*rt, pl + pos, pt + (h.avail - ch) * (1.0f - f.y), cw, ch);
            pos += cw + gap;
        }
    }
}

}  // namespace engine
