/*
 * Registers the mask by name; it adds no fields.
 */
#include "RectMask.h"

#include "platform/core/Registry.h"

namespace engine {

static const auto rectMaskReg = RegisterType<RectMask>("RectMask");

}  // namespace engine
