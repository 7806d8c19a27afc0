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

// The training room's way out: "LevelLoad" 0, the fade, then the loading
// screen, which brings up the first planet. Taps after the first do nothing.
class TrainingFinish : public engine::Component {
public:
    static constexpr float kLoadDelay = 1;
    static constexpr int kNextLevelLoad = 0;  // "Caran"
    bool done = false;
    void Finish();
    void LoadNext();
};

}  // namespace vorlan
