#pragma once
// The one-time welcome grant: the first time any store sees this component,
// it pays 10000 credits and shows a thank-you panel. "EarlyAdopter" survives
// the new-game erase, so the grant is paid once per store.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class EarlyAdopterManager : public engine::Component {
public:
    static constexpr int kGrantCredits = 10000;

    engine::ObjectRef earlyAdopterPanel;

    // Click plays the progress sound through this before hiding the panel.
    // Empty until the sound effects component exists; that code sets it.
    static inline std::function<void()> playProgressSound;

    void Awake() override;
    // The panel's button.
    void Click();
};

}  // namespace vorlan
