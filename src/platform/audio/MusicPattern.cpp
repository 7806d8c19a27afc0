/*
 * Turns music JSON into a MusicPattern of instruments, tracks and timed notes. ParseMusic reads
 * the global settings first, then the instruments, which take over its sample rate, then the
 * tracks, which refer to instruments by index. ParseTracks feeds each string of notes to
 * ParseSteps and reports the longest track back as the default loop length. Bad parts are logged
 * and replaced or skipped, so a pattern is returned even for poor input.
 */
#include "platform/audio/MusicPattern.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/DataReader.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxTracks = 64;
constexpr int kMaxSteps = 100000;

// Tokens of a track: a note ("C2") or "x" (a hit) starts a note, "-" holds the
// previous one, "." is a rest; "|" is ignored (bar lines for the reader).
void ParseSteps(const std::string& text, const Instrument& inst, DataReader& r,
                const std::string& place, int& step, long& open, MusicTrack& t) {
    // step and open belong to the caller, so counting and held notes carry on from one line to the
    // next. "C2 - . C2" gives a note at step 0 lasting 2 steps, a rest at step 2 and a note at
    // step 3.
    std::istringstream in(text);
    std::string tok;
    while (in >> tok && step < kMaxSteps) {
        if (tok == "|") continue;
        if (tok == "-") {
            // After a rest or at the start of a track there is nothing to hold, so "-" only takes
            // up a step.
            if (open >= 0) ++t.notes[open].steps;
            ++step;
            continue;
        }
        open = -1;
        if (tok != ".") {
            float hz = 0;
            if (tok == "x") hz = inst.pitched ? 440.0f : 0.0f;
            else if (!NoteFrequency(tok, hz)) {
                r.Report(place, "step " + std::to_string(step) + ": \"" + tok + "\" is not a note, rest used");
                // A bad token still uses its step, which keeps later notes in time.
                ++step;
                continue;
            }
            // A note name on an unpitched instrument counts as a plain hit.
            if (!inst.pitched) hz = 0;
            t.notes.push_back({step, 1, hz});
            // An index is kept rather than a pointer, since push_back may move the notes.
            open = static_cast<long>(t.notes.size()) - 1;
        }
        ++step;
    }
}

void ParseInstruments(const Json& j, DataReader& r, MusicPattern& m) {
    auto it = j.find("instruments");
    if (it == j.end() || !it->is_object()) {
        r.Report("instruments", "missing or not an object, music is silent");
        return;
    }
    for (auto& [name, v] : it->items()) {
        std::string place = "instruments." + name;
        Instrument inst;
        inst.name = name;
        inst.pitched = r.Flag(v, "pitched", place, true);
        inst.hold = r.Flag(v, "hold", place, inst.pitched);
        // An instrument whose value is not an object is still added, with an empty recipe, so
        // tracks naming it are kept.
        inst.recipe = ParseRecipe(v, r, place, inst.pitched);
        // Replaces any rate the recipe read for itself, because all notes are mixed into one
        // buffer at one rate.
        inst.recipe.sampleRate = m.sampleRate;
        m.instruments.push_back(std::move(inst));
    }
}

int FindInstrument(const MusicPattern& m, const std::string& name) {
    for (size_t i = 0; i < m.instruments.size(); ++i)
        if (m.instruments[i].name == name) return static_cast<int>(i);
    return -1;
}

void ParseTracks(const Json& j, DataReader& r, MusicPattern& m, int& longest) {
    auto it = j.find("tracks");
    if (it == j.end() || !it->is_array()) {
        r.Report("tracks", "missing or not a list, music is silent");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        std::string place = "tracks[" + std::to_string(i) + "]";
        const Json& tj = (*it)[i];
        // Counts kept tracks only; those skipped for an unknown instrument do not use up the
        // limit.
        if (static_cast<int>(m.tracks.size()) >= kMaxTracks) {
            r.Report(place, log::Cat("more than ", kMaxTracks, " tracks, the rest skipped"));
            break;
        }
        std::string instName = r.Text(tj, "instrument", place, "");
        int inst = FindInstrument(m, instName);
        if (inst < 0) {
            r.Report(place + ".instrument", "unknown instrument \"" + instName + "\", track skipped");
            continue;
        }
        MusicTrack t;
        t.instrument = inst;
        t.gain = r.Number(tj, "gain", place, 1, 0, 16);
        int step = 0;
        long open = -1;  // a note held across lines goes on
        auto notes = tj.find("notes");
        if (notes != tj.end() && notes->is_string())
            ParseSteps(notes->get<std::string>(), m.instruments[inst], r, place + ".notes", step, open, t);
        else if (notes != tj.end() && notes->is_array())
            for (auto& line : *notes)
                if (line.is_string())
                    ParseSteps(line.get<std::string>(), m.instruments[inst], r, place + ".notes", step, open, t);
        longest = std::max(longest, step);
        m.tracks.push_back(std::move(t));
    }
}

}  // namespace

// Accepts a letter A to G, an optional # or b, and exactly one octave digit. hz is written only on
// success.
bool NoteFrequency(const std::string& tok, float& hz) {
    // Semitones above C, indexed by letter from A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') return false;
    int semi = kSemis[tok[0] - 'A'];
    size_t i = 1;
    if (tok[i] == '#') semi += 1, ++i;
    else if (tok[i] == 'b') semi -= 1, ++i;
    if (i >= tok.size() || i + 1 < tok.size() || tok[i] < '0' || tok[i] > '9') return false;
    // "A4" gives 12 * 5 + 9 = 69 and so 440 Hz; "C4" gives 60, about 261.6 Hz. "Cb4" has semitone
    // -1 and correctly falls to 59, the B below.
    int midi = 12 * (tok[i] - '0' + 1) + semi;
    hz = 440.0f * std::exp2((midi - 69) / 12.0f);
    return true;
}

MusicPattern ParseMusic(const Json& j, DataReader& r) {
    MusicPattern m;
    if (!j.is_object()) {
        r.Report("top", "music must be an object, music is silent");
        return m;
    }
    m.sampleRate = r.SampleRate(j, "");
    m.tempo = r.Number(j, "tempo", "", 120, 20, 400);
    m.stepsPerBeat = r.Integer(j, "stepsPerBeat", "", 4, 1, 16);
    m.gain = r.Number(j, "gain", "", 1, 0, 16);
    m.peak = r.Number(j, "peak", "", 0.9f, 0, 1);
    ParseInstruments(j, r, m);
    int longest = 0;
    ParseTracks(j, r, m, longest);
    // An explicit value may be shorter than the longest track, or longer to leave silence at the
    // end.
    m.steps = r.Integer(j, "steps", "", longest, 0, kMaxSteps);
    // At tempo 120 with 4 steps per beat a step lasts 0.125 s, so the 600 s limit allows 4800
    // steps.
    int maxSteps = static_cast<int>(kMaxMusicSeconds / m.StepSeconds());
    if (m.steps > maxSteps) {
        r.Report("steps", log::Cat(m.steps, " steps last over ", kMaxMusicSeconds, " s, cut to ", maxSteps));
        m.steps = maxSteps;
    }
    return m;
}

}  // namespace engine
