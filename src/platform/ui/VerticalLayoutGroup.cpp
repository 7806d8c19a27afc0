/*
 * Registers VerticalLayoutGroup during static initialisation, with AddLinearLayoutFields adding
 * its fields.
 */
#include "VerticalLayoutGroup.h"

namespace engine {

static const auto verticalLayoutReg = [] {
    auto b = RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup");
    return AddLinearLayoutFields(b);
}();

}  // namespace engine
