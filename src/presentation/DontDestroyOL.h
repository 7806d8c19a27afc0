#pragma once
// Carries one piece of menu music across scene loads. The first one kept
// wins; a later copy in another scene removes itself. Entering the loading
// screen fades it out and removes it after 2 s; returning to "Title" removes
// it at once (the title's own copy then plays). The load of the scene it was
// made in counts as neither.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class DontDestroyOL : public engine::Component {
public:
    bool killSelf = false;
    engine::Ref<engine::AudioSource> aS;  // own object's, taken when created

    static constexpr float kLoadingScreenLinger = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnSceneLoaded(const std::string& sceneName) override;
    void Destroy();

private:
    bool started_ = false;
};

}  // namespace vorlan
