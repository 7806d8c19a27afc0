#pragma once
// The scene's full-screen black cover: fades from black when the scene starts,
// to black before leaving or on the mech's death, and back on respawn. It can
// carry the music volume along and holds the bloom back behind a closed cover.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Bloom.h"
#include "platform/ui/Image.h"
#include "presentation/MusicManager.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class Fader : public engine::Component {
public:
    float speed = 0.6f;            // progress per second: a full fade takes 1 / speed s
    bool fadeToBlack = false;      // true toward black, false toward clear
    engine::Ref<engine::Image> spr;  // the cover, own object's
    bool fadeMusicOnExit = false;  // lower the music as the screen goes black
    bool fadeMusic = false;        // tie the music to the cover both ways
    engine::Ref<engine::AudioSource> music;
    engine::Ref<MusicManager> mm;  // from music's object: the volume ceiling
    engine::Ref<engine::Bloom> beautify;
    float timer = 0;               // fade progress, 0 to 1 and beyond

    // Above this opacity the bloom is held back.
    static constexpr float kClosedOpacity = 0.95f;
    static constexpr float kBloomHeld = -1;
    static constexpr float kBloomShown = 0.00001f;

    // The most recently created one.
    static inline engine::WorldRef<Fader> _instance;

    Fader() = default;
    Fader(const Fader&) = default;
    ~Fader() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Fade();
    void UnFade();

    float opacity() const;
};

}  // namespace vorlan
