// The mech's synthesised clips, checked by what they sound like: the
// Behemoth's steps and guns sit lower than the Phoenix's, concrete clicks
// where snow crunches, and every list offers real variety.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SignalProbe.h"
#include "platform/audio/ClipCache.h"
#include "player/MechFxClips.h"

namespace vorlan {
namespace {

// Turns named clips into raw samples and compares their loudness, length and frequency balance
// without playing them. Names come from the two MechClipSet lists, Load passes each through
// Samples, and LowShare and HighSeconds reduce the result to one number that a test can bound. A
// clip that fails to load becomes an empty vector rather than an error, so a test that must have
// sound has to check for that. The measures take the rate to be 44100 samples per second.
std::vector<float> Samples(std::string_view name) {
    std::string n(name);
    auto clip = engine::ClipCache::LoadSound(std::string(VORLAN_ASSETS) + "/sounds/" + n + ".json", n);
    return clip ? clip->samples() : std::vector<float>{};
}

// Share of the energy below `hz` (one-pole low-pass, run twice).
double LowShare(const std::vector<float>& s, double hz, int rate = 44100) {
    // The coefficient follows from the cut-off: 150 Hz at 44100 gives 1 - exp(-0.0214), about
    // 0.021. Each pass roughly halves the energy at `hz` itself, so a pure tone exactly there
    // scores about 0.25, not 1.
    double a = 1 - std::exp(-2 * 3.14159265358979 * hz / rate), y1 = 0, y2 = 0, low = 0, all = 0;
    for (float x : s) {
        y1 += a * (x - y1);
        y2 += a * (y1 - y2);
        low += y2 * y2;
        all += double(x) * x;
    }
    // A silent or empty clip scores 0 instead of dividing by zero.
    return all > 0 ? low / all : 0;
}

// Seconds during which the part above ~1.5 kHz stays within 20 dB of its
// loudest 5 ms: a click is short, a crunch goes on.
double HighSeconds(const std::vector<float>& s, int rate = 44100) {
    std::vector<float> high(s);
    double a = 1 - std::exp(-2 * 3.14159265358979 * 1500 / rate);
    for (int pass = 0; pass < 3; ++pass) {  // three one-pole high-passes keep the thump out
        double low = 0;
        for (float& x : high) {
            low += a * (x - low);
            x = static_cast<float>(x - low);
        }
    }
    // 220 samples, since the division is whole; a last piece shorter than that is not measured.
    const size_t w = rate / 200;
    std::vector<double> rms;
    for (size_t i = 0; i + w <= high.size(); i += w) rms.push_back(engine::test::Rms(engine::test::Slice(high, i, w)));
    double top = 0;
    for (double r : rms) top = std::max(top, r);
    int loud = 0;
    // A tenth of the top amplitude is 20 dB down. The windows need not be adjacent, so a second
    // burst later in the clip adds to the total.
    for (double r : rms) loud += r >= top / 10;
    return double(loud * w) / rate;
}

double Seconds(const std::vector<float>& s) { return s.size() / 44100.0; }

struct Measure {
    std::string name;
    std::vector<float> s;
};

// Keeps the order of the names; a clip that does not load keeps its place with no samples.
std::vector<Measure> Load(std::span<const std::string_view> names) {
    std::vector<Measure> out;
    for (auto n : names) out.push_back({std::string(n), Samples(n)});
    return out;
}

const MechClipSet& Heavy() { return MechClips(VorlanSize::Large); }
const MechClipSet& Light() { return MechClips(VorlanSize::Small); }

TEST(MechFxRecipes, EveryListedClipIsSynthesisedAndShort) {
    struct Case {
        std::span<const std::string_view> clips;
        double maxSeconds;
    };
    const Case cases[] = {
        {Heavy().snowSteps, 0.45},  {Heavy().concreteSteps, 0.45}, {Light().snowSteps, 0.3},
        {Light().concreteSteps, 0.3}, {Heavy().pistol, 0.3},       {Heavy().machineGun, 0.25},
        {Light().machineGun, 0.2},  {Heavy().hurt, 0.8},
    };
    for (const Case& c : cases)
        for (const Measure& m : Load(c.clips)) {
            SCOPED_TRACE(m.name);
            // ASSERT rather than EXPECT: an empty clip leaves nothing to measure, so the test
            // stops here.
            ASSERT_FALSE(m.s.empty());
            EXPECT_GT(engine::test::Peak(m.s), 0.3f);
            EXPECT_LE(Seconds(m.s), c.maxSeconds);
        }
    for (std::string_view one : {Heavy().waterSplash, Heavy().special, Light().special}) {
        SCOPED_TRACE(one);
        auto s = Samples(one);
        EXPECT_GT(engine::test::Peak(s), 0.3f);
        EXPECT_LE(Seconds(s), 1.5);
    }
}

TEST(MechFxRecipes, BehemothStepsAndGunsAreLowerThanThePhoenixs) {
    struct Case {
        std::span<const std::string_view> heavy, light;
    };
    const Case cases[] = {{Heavy().snowSteps, Light().snowSteps},
                          {Heavy().concreteSteps, Light().concreteSteps},
                          {Heavy().machineGun, Light().machineGun}};
    for (const Case& c : cases) {
        // Each bound starts at the far end and ends up holding the worst case: the least bass and
        // most treble of the heavy clips, the most bass and least treble of the light ones. The
        // checks below therefore hold for every pair of clips, not just on average.
        double heavyMin = 1, lightMax = 0, heavyHigh = 0, lightHigh = 1;
        for (const Measure& m : Load(c.heavy)) {
            heavyMin = std::min(heavyMin, LowShare(m.s, 150));
            heavyHigh = std::max(heavyHigh, engine::test::HighShare(m.s));
        }
        for (const Measure& m : Load(c.light)) {
            lightMax = std::max(lightMax, LowShare(m.s, 150));
            lightHigh = std::min(lightHigh, engine::test::HighShare(m.s));
        }
        SCOPED_TRACE(c.heavy.front());
        // Most of a heavy step is below 150 Hz; a light one has little there.
        EXPECT_GT(heavyMin, 0.25);
        // With a heavyMin of 0.3, for example, every light clip has to stay under 0.15.
        EXPECT_LT(lightMax, heavyMin / 2);
        EXPECT_LT(heavyHigh, lightHigh);
    }
}

TEST(MechFxRecipes, ConcreteStepsClickWhereSnowStepsCrunch) {
    for (const MechClipSet* set : {&Heavy(), &Light()}) {
        for (const Measure& m : Load(set->concreteSteps)) {
            SCOPED_TRACE(m.name);
            // Ten windows of 220 samples come to 0.0499 s and still pass; eleven do not.
            EXPECT_LT(HighSeconds(m.s), 0.05);
        }
        for (const Measure& m : Load(set->snowSteps)) {
            SCOPED_TRACE(m.name);
            // This takes at least 19 windows, 0.0948 s, as 18 give only 0.0898 s.
            EXPECT_GT(HighSeconds(m.s), 0.09);
        }
    }
}

TEST(MechFxRecipes, VariantsOfOneListDiffer) {
    for (auto list : {Heavy().snowSteps, Heavy().concreteSteps, Light().snowSteps, Light().concreteSteps,
                      Heavy().pistol, Heavy().machineGun, Light().machineGun, Heavy().hurt}) {
        auto clips = Load(list);
        for (size_t i = 0; i < clips.size(); ++i)
            for (size_t j = i + 1; j < clips.size(); ++j) {
                SCOPED_TRACE(clips[i].name + " / " + clips[j].name);
                const auto& a = clips[i].s;
                const auto& b = clips[j].s;
                // Only the length both clips share is compared, sample against sample, with no
                // attempt to line them up.
                size_t n = std::min(a.size(), b.size());
                double diff = 0, energy = 0;
                for (size_t k = 0; k < n; ++k) {
                    diff += double(a[k] - b[k]) * (a[k] - b[k]);
                    energy += double(a[k]) * a[k];
                }
                // Identical clips give a diff of 0 and fail. A copy of `a` at 0.6 of its level
                // gives 0.4 squared, 0.16 of the energy, and fails too, so a small change of
                // volume does not pass for a variant.
                EXPECT_GT(diff, 0.2 * energy);
            }
    }
}

// A struck plate rings on after the hit; the crackle and the ring keep it
// audible for a good part of a second.
TEST(MechFxRecipes, HurtRingsOnAfterTheHit) {
    for (const Measure& m : Load(Heavy().hurt)) {
        SCOPED_TRACE(m.name);
        // The first 50 ms, which hold the hit itself.
        double hit = engine::test::Rms(engine::test::Slice(m.s, 0, 2205));
        double ring = engine::test::Rms(engine::test::Slice(m.s, 8820, 4410));  // 0.2..0.3 s
        // 0.08 of the amplitude is about 22 dB below the hit.
        EXPECT_GT(ring, 0.08 * hit);
    }
}

}  // namespace
}  // namespace vorlan
