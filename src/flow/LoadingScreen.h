#pragma once
// The loading screen: the chosen mech in its skin walks across the picture of
// the level being loaded, a logo pulses, a tip shows; one second in, the level
// named by "LevelLoad" loads in the background and the platform switches to
// it as soon as it is ready.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
struct SceneLoad;
}

namespace vorlan {

class LoadingScreenManager : public engine::Component {
public:
    engine::Ref<engine::Image> vorlanImage;   // moved across the screen
    std::vector<std::string> behemothImage;   // sprite per skin index
    std::vector<std::string> phoenixImage;
    engine::Ref<engine::Image> logo;          // pulses
    float moveSpeed = 240;                    // canvas units per second, leftwards
    float loadTime = 0;                       // not read
    std::string levelToLoad = "Caran";        // replaced from "LevelLoad" when known
    engine::Ref<engine::Image> levelBackground;
    std::vector<std::string> levelImages;     // sprite per "LevelLoad"

    static constexpr float kLoadDelay = 1.0f;
    static constexpr float kPulseLength = 1.0f;  // 0 to 1 and back in 2 s

    void Awake() override;
    void Update() override;
    void LoadNext();

    // The background load, once started (for whoever wants to show progress).
    const engine::SceneLoad* load() const { return load_.get(); }

private:
    engine::Routine LoadLevel();
    std::shared_ptr<engine::SceneLoad> load_;
    engine::Vec2 logoSize_{};
};

// Shows one of its tips, chosen at random, in the text on its object.
class LoadingScreenTips : public engine::Component {
public:
    std::vector<std::string> tips;
    void Awake() override;
};

}  // namespace vorlan
