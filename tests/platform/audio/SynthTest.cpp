/*
 * Feeds recipes written as JSON through ParseRecipe and Synth::Render, then measures the samples
 * for pitch, loudness and spectrum. RenderText covers the whole path, and Tone writes the
 * one-layer recipes that most of the signal tests use. Bad recipes take the same path but are
 * judged by their log lines, a bound on size and the range of the samples. The final two tests go
 * through ClipCache to check what it remembers about failures and finished clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "SignalProbe.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/DataReader.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using test::Slice;

std::vector<float> RenderText(const std::string& text) {
    DataReader reader("test.json");
    return Synth::Render(ParseRecipe(Json::parse(text), reader));
}

// Makes a single layer held for 0.5 s. `extra` adds keys to that layer and must begin with a
// comma.
std::string Tone(const std::string& osc, float hz, const std::string& extra = "") {
    return R"({"layers":[{"osc":")" + osc + R"(","freq":)" + std::to_string(hz) +
           R"(,"length":0.5)" + extra + "}]}";
}

TEST(Synth, EachOscillatorPlaysItsFrequency) {
    for (const char* osc : {"sine", "square", "saw", "triangle"}) {
        for (float hz : {220.0f, 440.0f, 1000.0f}) {
            auto s = RenderText(Tone(osc, hz));
            // The release comes on top of the length: 0.5 s held plus 0.02 s gives 22932 samples.
            // The pitch is then read from samples 1000 to 21000, inside the held part.
            ASSERT_EQ(s.size(), static_cast<size_t>((0.5 + 0.02) * 44100)) << osc;
            EXPECT_NEAR(test::ZeroCrossingHz(Slice(s, 1000, 20000), 44100), hz, hz * 0.01)
                << osc << " at " << hz;
        }
    }
}

TEST(Synth, PitchSlideFallsFromStartToEnd) {
    auto s = RenderText(Tone("sine", 880, R"(,"freqEnd":220)"));
    // In 1000 samples one crossing more or less moves the result by 44100 / 2000 = 22 Hz, hence
    // the wide tolerances. The second slice ends at 22000, just before the held 22050 samples run
    // out.
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(s, 0, 1000), 44100), 880, 60);
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(s, 21000, 1000), 44100), 220, 30);
}

TEST(Synth, EnvelopeShapesLoudness) {
    // A square wave has a steady magnitude, so its peak within a slice follows the envelope
    // directly.
    auto s = RenderText(Tone("square", 200, R"(,"env":{"attack":0.1,"decay":0.1,"sustain":0.25,"release":0.2})"));
    const int r = 44100;
    EXPECT_LT(test::Peak(Slice(s, 0, r / 100)), 0.2f);                   // still rising
    float top = test::Peak(Slice(s, r / 10 - 200, 400));                 // end of attack
    // 0.3 s to 0.4 s lies after attack and decay, which end at 0.2 s, and before the release,
    // which begins at 0.5 s.
    float held = test::Peak(Slice(s, r * 3 / 10, r / 10));               // sustain
    EXPECT_NEAR(held / top, 0.25f, 0.03f);
    // The last 882 samples are 20 ms, the final tenth of the 0.2 s release.
    EXPECT_LT(test::Peak(Slice(s, s.size() - r / 50, r / 50)), held * 0.2f);  // released
}

TEST(Synth, FiltersMoveEnergyBetweenHighsAndLows) {
    auto plain = RenderText(Tone("noise", 0));
    auto low = RenderText(Tone("noise", 0, R"(,"lowpass":800)"));
    auto high = RenderText(Tone("noise", 0, R"(,"highpass":6000)"));
    EXPECT_LT(test::HighShare(low), test::HighShare(plain) * 0.2);
    EXPECT_GT(test::HighShare(high), test::HighShare(plain) * 1.3);
}

TEST(Synth, LayersAddAndPeakLevels) {
    auto s = RenderText(R"({"peak":0.5,"layers":[
        {"osc":"sine","freq":300,"length":0.3},
        {"osc":"sine","freq":2000,"length":0.3,"start":0.1}]})");
    EXPECT_NEAR(test::Peak(s), 0.5f, 1e-4f);
    // The second layer starts at 0.1 s, sample 4410, so it must be absent from the first 4000
    // samples. Samples 6000 to 10000 lie inside both layers.
    EXPECT_LT(test::ToneLevel(Slice(s, 0, 4000), 2000, 44100), 0.01);
    EXPECT_GT(test::ToneLevel(Slice(s, 6000, 4000), 2000, 44100), 0.1);
    EXPECT_GT(test::ToneLevel(Slice(s, 6000, 4000), 300, 44100), 0.1);
}

TEST(Synth, SameRecipeSameSound) {
    std::string noisy = R"({"layers":[{"osc":"noise","length":0.2,"grain":300,"seed":5}]})";
    // Noise is compared sample for sample, so the generator has to depend on the recipe and its
    // seed and on nothing left over from an earlier render.
    EXPECT_EQ(RenderText(noisy), RenderText(noisy));
}

struct BadCase {
    const char* name;
    // Held as a value and not as text, because JSON text has no way to write the NaN that one case
    // needs.
    Json recipe;
    const char* logged;
    // An upper bound, not the expected size. 44100 allows one second at that rate, and 0 demands
    // an empty result.
    size_t maxSamples;
};

TEST(Synth, BadRecipesAreLoggedAndSafe) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const size_t cap = static_cast<size_t>(kMaxEffectSeconds * 48000);
    BadCase cases[] = {
        {"unknown oscillator", Json::parse(R"({"layers":[{"osc":"kazoo"},{"osc":"sine","length":0.1}]})"),
         "layers[0].osc: unknown oscillator \"kazoo\"", 44100},
        {"negative length", Json::parse(R"({"layers":[{"length":-3}]})"), "layers[0].length: -3 is outside", 44100},
        {"NaN frequency", Json{{"layers", {{{"freq", nan}}}}}, "layers[0].freq: not a finite number", 44100},
        {"absurd length", Json::parse(R"({"layers":[{"length":1e12,"env":{"release":1e30}}]})"),
         "layers[0].length", cap},
        {"absurd rate", Json::parse(R"({"rate":9e15,"layers":[{"length":0.1}]})"), "rate: ", 44100},
        {"no layers", Json::parse(R"({"layers":7})"), "layers: missing or not a list", 0},
        {"not an object", Json::parse("[1,2]"), "a recipe must be an object", 0},
        {"wrong types", Json::parse(R"({"layers":[{"osc":3,"freq":"high","env":{"sustain":9}}]})"),
         "layers[0].freq: expected a number", 44100}};
    for (auto& c : cases) {
        LogCapture logs;
        DataReader reader("bad.json");
        auto s = Synth::Render(ParseRecipe(c.recipe, reader));
        EXPECT_TRUE(logs.Contains("bad.json: ")) << c.name;
        // Looks for one message among possibly several: the recipe with wrong types has more than
        // one bad field.
        EXPECT_TRUE(logs.Contains(c.logged)) << c.name << ":\n" << logs.Text();
        EXPECT_LE(s.size(), c.maxSamples) << c.name;
        // The comparison with 1 alone would let no NaN through either, but isfinite states the
        // rule. ASSERT ends the test at the first bad sample instead of reporting thousands.
        for (float x : s) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f) << c.name;
    }
}

TEST(Synth, DamagedFileGivesNoClipAndOneLine) {
    LogCapture logs;
    ClipCache cache(std::string(VORLAN_TEST_FIXTURES) + "/audio");
    EXPECT_EQ(cache.Get("damaged"), nullptr);
    EXPECT_EQ(cache.Get("damaged"), nullptr);
    EXPECT_EQ(cache.Get("no_such_sound"), nullptr);
    EXPECT_TRUE(logs.Contains("damaged.json: not valid JSON")) << logs.Text();
    // One line for the damaged file and one for the missing name. The second request for "damaged"
    // adds none, so the failure is remembered.
    EXPECT_EQ(logs.Lines(), 2) << logs.Text();
}

TEST(Synth, CacheRendersOnceByName) {
    ClipCache cache(VORLAN_ASSETS);
    auto a = cache.Get("test_sine_440");
    ASSERT_NE(a, nullptr);
    // The same pointer comes back, so the second request shares the first clip and does not render
    // an equal copy.
    EXPECT_EQ(a, cache.Get("test_sine_440"));
    EXPECT_EQ(a->sampleRate(), 44100);
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(a->samples(), 1000, 20000), 44100), 440, 4);
}

}  // namespace
}  // namespace engine
