#pragma once
// Stored keys that only matter on a desktop. The pause service reads them
// and the options page writes them, so they sit below both.
#include "common/StoredKeys.h"

namespace vorlan::keys {
inline constexpr IntKey PauseOnFocusLoss{.name = "PauseOnFocusLoss", .absent = 1, .lo = 0, .hi = 1};  // 1 on, 0 off
}  // namespace vorlan::keys
