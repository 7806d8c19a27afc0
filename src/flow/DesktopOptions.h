#pragma once
// Options that only matter on a desktop: whether losing the window's focus
// opens the pause menu (on unless the player turns it off).
#include "flow/Options.h"
#include "flow/StoredKeys.h"

namespace vorlan {

namespace keys {
inline constexpr IntKey PauseOnFocusLoss{"PauseOnFocusLoss", 1};  // 1 on, 0 off
}  // namespace keys

class Options_PauseOnFocusLoss : public GuardedOption {
public:
    engine::Ref<engine::Toggle> toggle;

    void OnEnable() override;
    void Press() override;
};

}  // namespace vorlan
