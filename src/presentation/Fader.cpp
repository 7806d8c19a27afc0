/*
 * Drives a full-screen cover between clear and black, with timer growing by speed and fadeToBlack
 * choosing the direction. Fade and UnFade only reset those two; Update paints the cover, then
 * derives the music volume from the new opacity and the ceiling held by MusicManager. Start also
 * applies the stored master volume to the listener.
 */
#include "presentation/Fader.h"

#include <algorithm>

#include "common/StoredKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace vorlan {

static const auto kFaderType = engine::RegisterType<Fader>("Fader")
                                   .Field("speed", &Fader::speed)
                                   .Field("fadeToBlack", &Fader::fadeToBlack)
                                   .Field("spr", &Fader::spr)
                                   .Field("fadeMusicOnExit", &Fader::fadeMusicOnExit)
                                   .Field("fadeMusic", &Fader::fadeMusic)
                                   .Field("music", &Fader::music)
                                   .Field("mm", &Fader::mm)
                                   .Field("beautify", &Fader::beautify)
                                   .Field("timer", &Fader::timer)
                                   .Op("Fade", &Fader::Fade)
                                   .Op("UnFade", &Fader::UnFade);

Fader::~Fader() {
    // A newer cover may have taken the slot already, so only the one still current empties it.
    if (_instance == this) _instance = nullptr;
}

void Fader::Awake() {
    _instance = this;
    spr = gameObject().GetComponent<engine::Image>();
    if (auto* s = spr.get()) s->SetEnabled(true);
    if (auto* m = music.get()) mm = m->gameObject().GetComponent<MusicManager>();
    if (auto* b = world().FindObjectOfType<engine::Bloom>()) beautify = b;
}

void Fader::Start() { engine::AudioListener::SetVolume(keys::MasterVolume.Get()); }

float Fader::opacity() const {
    auto* s = spr.get();
    return s ? s->color.a : 0.0f;
}

void Fader::Update() {
    // Uses the opacity left by the previous frame, since the cover is repainted further down.
    if (auto* b = beautify.get()) b->layerDepthBias = opacity() > kClosedOpacity ? kBloomHeld : kBloomShown;
    timer += engine::Time::deltaTime() * speed;
    const engine::Color clear = engine::Color::Clear(), black = engine::Color::Black();
    if (auto* s = spr.get()) s->color = fadeToBlack ? engine::Color::Lerp(clear, black, timer)
                                                    : engine::Color::Lerp(black, clear, timer);
    auto* source = music.get();
    auto* manager = mm.get();
    if (!source || !manager) return;
    float a = opacity();
    if (fadeMusicOnExit) {
        // Coming back from black writes nothing here, and fadeMusic is not consulted while
        // fadeMusicOnExit is set. With a ceiling of 0.1, a half-opaque cover gives 0.05.
        if (fadeToBlack) source->volume = manager->maxVolume * (1 - a);
    } else if (fadeMusic) {
        // Below zero is silence: coming in from black, the music waits until
        // the cover is thinner than the ceiling.
        source->volume = std::max(0.0f, manager->maxVolume - a);
    }
}

void Fader::Fade() {
    // Progress restarts from a clear cover even in the middle of another fade, so call this once
    // per fade, not every frame.
    timer = 0;
    fadeToBlack = true;
}

void Fader::UnFade() {
    timer = 0;
    fadeToBlack = false;
}

}  // namespace vorlan
