#pragma once
// A loop of music as data: a tempo, instruments (recipes played at note
// pitches) and tracks of steps.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace engine {

struct Instrument {
    std::string name;
    SoundRecipe recipe;
    bool pitched = true;  // layer frequencies are multiples of the note's
    bool hold = true;     // the note's length replaces the layers' held length
};

struct NoteEvent {
    int step = 0;
    int steps = 1;     // held for this many steps
    float freq = 0;    // Hz; 0 for unpitched hits
};

struct MusicTrack {
    int instrument = 0;
    float gain = 1;
    std::vector<NoteEvent> notes;
};

struct MusicPattern {
    float tempo = 120;     // beats per minute
    int stepsPerBeat = 4;
    int steps = 0;         // loop length
    int sampleRate = 44100;
    float gain = 1;
    float peak = 0.9f;
    std::vector<Instrument> instruments;
    std::vector<MusicTrack> tracks;
    double StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
};

constexpr float kMaxMusicSeconds = 600.0f;

MusicPattern ParseMusic(const Json& j, DataReader& reader);
// "A4" -> 440; "C#3", "Eb2"; false if not a note name.
bool NoteFrequency(const std::string& token, float& hz);

}  // namespace engine
