// The clips the presentation plays, checked by measurement.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "PresentationFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace vorlan::test {
namespace {

// Fetches a clip and fails the test if loading logged a problem. The clip is returned either way,
// so callers still assert that it is not null.
std::shared_ptr<const engine::AudioClip> Load(engine::AudioSystem& sys, const std::string& name) {
    engine::LogCapture logs;
    auto clip = sys.Clip(name);
    EXPECT_EQ(logs.Problems(), 0) << name << ": " << logs.Text();
    return clip;
}

// Amplitude of one frequency over [from, from + seconds).
double Tone(const engine::AudioClip& c, double hz, double from, double seconds) {
    const auto& s = c.samples();
    // Seconds become sample indices, and the end is held to the clip's length. A window that
    // begins past the end is empty and reads 0.
    size_t a = size_t(from * c.sampleRate()), b = std::min(s.size(), size_t((from + seconds) * c.sampleRate()));
    // This is the Goertzel filter: a two-term recurrence tuned to hz that gives one Fourier
    // component without complex numbers.
    double w = 2 * std::numbers::pi * hz / c.sampleRate(), k = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        double s0 = s[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The max keeps a rounding error just below zero out of the square root. Dividing by half the
    // sample count makes a pure sine of amplitude 0.5 read about 0.5.
    return b > a ? 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(b - a) : 0;
}

struct MusicCase {
    const char* name;
    float seconds;  // steps / stepsPerBeat x 60 / tempo
};

using Content = PresentationFixture;

TEST_F(Content, MusicPiecesRenderToTheirLoopLengthAndJoinWithoutASeam) {
    // For the first piece 256 / 4 is 64 beats, and at 126 beats a minute that lasts about 30.48
    // seconds.
    for (MusicCase c : {MusicCase{"playground_theme", 256 / 4 * 60.0f / 126},
                        MusicCase{"boss_theme", 256 / 4 * 60.0f / 152},
                        MusicCase{"caran_theme", 256 / 4 * 60.0f / 96},
                        MusicCase{"victory_sting", 64 / 4 * 60.0f / 132}}) {
        SCOPED_TRACE(c.name);
        auto clip = Load(*sys, c.name);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.seconds, 0.001f);
        EXPECT_GT(clip->Peak(), 0.5f);
        // The step from the last sample to the first is no bigger than an ordinary one.
        const auto& s = clip->samples();
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // Finds the step that nine tenths of the steps do not exceed, without sorting them all.
        // Using it rather than the largest step keeps a few sharp attacks from hiding a click at
        // the loop point.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        EXPECT_LT(std::fabs(s.front() - s.back()), steps[steps.size() * 9 / 10] * 2);
    }
}

TEST_F(Content, ProgressSoundRisesThroughThreeNotes) {
    auto clip = Load(*sys, "ui_progress");
    ASSERT_TRUE(clip);
    const double notes[] = {523.3, 659.3, 784.0};
    const double starts[] = {0.0, 0.045, 0.09};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each window skips the first 5 ms of its note and lasts 35 ms, so the first covers 5 to
        // 40 ms and ends before the second note starts at 45. The note need only be twice as
        // strong as the others.
        double own = Tone(*clip, notes[i], starts[i] + 0.005, 0.035);
        for (int j = 0; j < 3; ++j) {
            if (j == i) continue;
            EXPECT_GT(own, 2 * Tone(*clip, notes[j], starts[i] + 0.005, 0.035));
        }
    }
}

TEST_F(Content, RefusalBuzzesLowAndConfirmationRingsHigh) {
    auto bad = Load(*sys, "ui_error"), good = Load(*sys, "ui_confirm");
    ASSERT_TRUE(bad && good);
    // Both tones are measured in the same clip and window, so the ratio does not depend on how
    // loud the clip is.
    EXPECT_GT(Tone(*bad, 110, 0.02, 0.15), 4 * Tone(*bad, 659.3, 0.02, 0.15));
    EXPECT_GT(Tone(*good, 987.8, 0.08, 0.06), 4 * Tone(*good, 110, 0.08, 0.06));
}

}  // namespace
}  // namespace vorlan::test
