#pragma once
// One timeline line <-> one event (InputTimeline's file form).
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "InputEvent.h"

namespace engine {

std::string InputEventToLine(int64_t frame, const InputEvent& e);
// False with `error` saying what is wrong; the event is checked for sane values.
bool InputEventFromJson(const nlohmann::json& j, int64_t& frame, InputEvent& e, std::string& error);

}  // namespace engine
