#pragma once
// Children in equal cells, filled row by row from the upper left.
#include "LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(const UiRect& own, Transform& self) override;
    int Columns(int children, float availWidth) const;
};

}  // namespace engine
