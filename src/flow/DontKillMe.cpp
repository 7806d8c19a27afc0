/*
 * Registers the empty DontKillMe component under its name.
 */
#include "flow/DontKillMe.h"

#include "platform/core/Registry.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<DontKillMe>("DontKillMe");
}

}  // namespace vorlan
