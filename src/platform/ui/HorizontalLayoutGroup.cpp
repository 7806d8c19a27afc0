/*
 * Registers the row layout with the fields shared by linear groups.
 */
#include "HorizontalLayoutGroup.h"

namespace engine {

static const auto horizontalLayoutReg = [] {
    auto b = RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    return AddLinearLayoutFields(b);
}();

}  // namespace engine
