/*
 * Sizes and positions active children as equal cells. Arrange settles the column count first,
 * derives the rows, aligns the whole block inside the padding and then places each child by its
 * index.
 */
#include "GridLayoutGroup.h"

#include "platform/core/Transform.h"

namespace engine {

int GridLayoutGroup::Columns(int n, float availWidth) const {
    int count = std::clamp(constraintCount, 1, 10000);
    if (constraint == GridConstraint::FixedColumnCount) return count;
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    if (constraint == GridConstraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
    float step = Sane(cellSize.x) + Sane(spacing.x);
    if (step <= 0) return std::max(1, n);
    // A row has one gap fewer than cells, so one spacing is added to the width first. With width
    // 320, cells of 100 and spacing 10, 330 / 110 gives 3 columns. At least one column is kept
    // even when no cell fits.
    return std::clamp(static_cast<int>((availWidth + Sane(spacing.x)) / step), 1, std::max(1, n));
}

void GridLayoutGroup::Arrange(const UiRect& own, Transform& self) {
    int n = CountChildren(self);
    if (n == 0) return;
    float pl = Sane(paddingLeft), pr = Sane(paddingRight), pt = Sane(paddingTop), pb = Sane(paddingBottom);
    float cw = std::fmax(0.0f, Sane(cellSize.x)), ch = std::fmax(0.0f, Sane(cellSize.y));
    float sx = Sane(spacing.x), sy = Sane(spacing.y);
    float availW = own.w - pl - pr, availH = own.h - pt - pb;
    int cols = Columns(n, availW);
    int rows = (n + cols - 1) / cols;
    // With fewer children than columns, only the occupied columns count towards the width being
    // aligned.
    int usedCols = std::min(cols, n);
    float contentW = static_cast<float>(usedCols) * cw + static_cast<float>(usedCols - 1) * sx;
    float contentH = static_cast<float>(rows) * ch + static_cast<float>(rows - 1) * sy;
    Vec2 f = AnchorFraction(childAlignment);
    float x0 = pl + (availW - contentW) * f.x;
    // The fraction runs upward while offsets here run down from the top, hence the inversion.
    float y0 = pt + (availH - contentH) * (1.0f - f.y);
    int i = 0;
    for (Transform* c : self.children()) {
        RectTransform* rt = ChildRect(c);
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        Place(*rt, x0 + static_cast<float>(col) * (cw + sx), y0 + static_cast<float>(row) * (ch + sy), cw, ch);
        // Advances only for placed children, so skipped ones leave no empty cell.
        ++i;
    }
}

static const auto gridReg = [] {
    RegisterEnum<GridConstraint>({{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    auto b = RegisterType<GridLayoutGroup>("GridLayoutGroup");
    return AddLayoutFields(b)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}();

}  // namespace engine
