/*
 * Registers EventLog at static initialization, so clip events can call its operations.
 */
#include "AnimTestRig.h"

#include "platform/core/Registry.h"

namespace animtest {
namespace {
const auto reg = RegisterType<EventLog>("AnimTestEventLog").Op("Mark", &EventLog::Mark).Op("Hit", &EventLog::Hit);
}
}  // namespace animtest
