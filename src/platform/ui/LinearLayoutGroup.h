#pragma once
// Children in a row or a column: spacing between them, optional control of
// their size (with force-expand, the free space is shared equally).
#include "LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(const UiRect& own, Transform& self) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

template <class T>
TypeBuilder<T>& AddLinearLayoutFields(TypeBuilder<T>& b) {
    AddLayoutFields(b);
    return b.Field("spacing", static_cast<float T::*>(&T::spacing))
        .Field("childControlWidth", static_cast<bool T::*>(&T::childControlWidth))
        .Field("childControlHeight", static_cast<bool T::*>(&T::childControlHeight))
        .Field("childForceExpandWidth", static_cast<bool T::*>(&T::childForceExpandWidth))
        .Field("childForceExpandHeight", static_cast<bool T::*>(&T::childForceExpandHeight));
}

}  // namespace engine
