#pragma once
// Fades the scene's music out each time its object is enabled.
#include "platform/core/Component.h"

namespace vorlan {

class FadeOutMusic : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace vorlan
