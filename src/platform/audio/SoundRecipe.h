#pragma once
// A sound effect described as data: layers of oscillators, each with its own
// envelope, pitch slide, filters and drive, summed and levelled.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::json;
class DataReader;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
    float curve = 1.0f;  // >1 makes decay and release fall fast, then linger
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float freq = 440;         // Hz; for noise 0 = white, else the rate of new random values
    float freqEnd = -1;       // slide target, <0 = no slide
    float slideTime = -1;     // seconds of the slide, <0 = the held length
    bool expSlide = true;
    float vibratoRate = 0;    // Hz
    float vibratoDepth = 0;   // semitones
    float duty = 0.5f;        // square
    float start = 0;          // seconds of delay
    float length = 0.2f;      // held seconds (the release follows)
    Envelope env;
    float lowpass = 0, lowpassEnd = -1;    // Hz, 0 = off; End sweeps over the layer
    float highpass = 0, highpassEnd = -1;
    float resonance = 0.707f;              // filter Q
    float drive = 0;                       // tanh distortion amount
    float grain = 0;                       // Hz of random loudness steps (crackle)
    float gain = 1;
    uint32_t seed = 1;
    float Duration() const { return start + length + env.release; }
};

struct SoundRecipe {
    int sampleRate = 44100;
    float gain = 1;
    float peak = 0;   // >0: scale so the loudest sample is this
    float drive = 0;
    std::vector<SynthLayer> layers;
    float Duration() const;
};

constexpr float kMaxEffectSeconds = 10.0f;

// Reads a recipe; bad values are logged through `reader` and replaced. In an
// instrument (`relativePitch`), layer frequencies are multiples of the note.
SoundRecipe ParseRecipe(const Json& j, DataReader& reader, const std::string& place = "",
                        bool relativePitch = false);
bool ParseWaveform(const std::string& name, Waveform& out);

}  // namespace engine
