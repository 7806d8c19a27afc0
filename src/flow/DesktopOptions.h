#pragma once
// Options that only matter on a desktop: whether losing the window's focus
// opens the pause menu (on unless the player turns it off).
#include "common/DesktopKeys.h"
#include "flow/Options.h"

namespace vorlan {

class Options_PauseOnFocusLoss : public GuardedOption {
public:
    engine::Ref<engine::Toggle> toggle;

    void OnEnable() override;
    void Press() override;
};

}  // namespace vorlan
