#pragma once
// The startup object of the first scene: first-launch defaults, the frame
// rate, then on to the next scene of the build list. Kept across loads, it
// logs every scene that loads. If the first scene cannot be built the game
// stops with an error rather than waiting on a blank start screen.
#include "platform/core/Component.h"

namespace vorlan {

class Init : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnSceneLoaded(const std::string& sceneName) override;

private:
    void Stop();
    bool switching_ = false;
    int framesWaited_ = 0;
};

}  // namespace vorlan
