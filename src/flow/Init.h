#pragma once
// The startup object of the first scene: first-launch defaults, the frame
// rate, then on to the next scene of the build list. Kept across loads, it
// logs every scene that loads.
#include "platform/core/Component.h"

namespace vorlan {

class Init : public engine::Component {
public:
    void Awake() override;
    void OnSceneLoaded(const std::string& sceneName) override;
};

}  // namespace vorlan
