#pragma once
// The victory screen's texts: which planet was cleared and the credit
// balance now (the whole balance, not what the level paid).
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Text;
}

namespace vorlan {

// The title for a level scene; empty for a scene without one.
std::string_view VictoryTitle(std::string_view scene);

class VictoryTextManager : public engine::Component {
public:
    engine::Ref<engine::Text> levelName, credits;
    void Awake() override;
};

}  // namespace vorlan
