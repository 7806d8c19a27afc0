/*
 * Checks the path from a song's JSON text to a rendered clip: Parse turns text into a
 * MusicPattern, and MusicRenderer turns that into samples measured with the probes. Song wraps
 * track text in a fixed tempo and two instruments, so a sample position follows directly from a
 * step number. Damaged songs stop at the parsed pattern and are judged by the log and by the
 * pattern's length. The last test takes the menu theme through ClipCache instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "SignalProbe.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/DataReader.h"
#include "platform/audio/MusicRenderer.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using test::Slice;

// 120 bpm, 4 steps a beat: a step is 0.125 s = 5512.5 samples.
std::string Song(const std::string& tracks, const std::string& extra = "") {
    return R"({"tempo":120,"stepsPerBeat":4)" + extra + R"(,"instruments":{
        "lead":{"layers":[{"osc":"sine","env":{"attack":0.005,"release":0.3}}]},
        "kick":{"pitched":false,"layers":[{"osc":"sine","freq":60,"length":0.05}]}},
      "tracks":[)" + tracks + "]}";
}

MusicPattern Parse(const std::string& text) {
    // The name given to the reader is the prefix of its log lines, which the bad-pattern test
    // looks for.
    DataReader reader("song.json");
    return ParseMusic(Json::parse(text), reader);
}

TEST(Music, NotesPlayAtTheirStepsAndPitches) {
    auto clip = MusicRenderer::Render("m", Parse(Song(R"({"instrument":"lead","notes":". A4 - . | C5 . . ."})")));
    // The bar sign takes no time: eight marks at 5512.5 samples each make 44100. The rests after
    // C5 also leave room for its 0.3 s release, so no tail folds back onto the opening rest.
    ASSERT_EQ(clip->sampleCount(), 44100u);  // 8 steps of 0.125 s
    const auto& s = clip->samples();
    EXPECT_LT(test::Peak(Slice(s, 0, 5500)), 1e-6f);  // the rest
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(s, 6000, 9000), 44100), 440, 5);  // A4 held two steps
    // C5 is step 4 and starts at 4 * 5512.5 = 22050. The tolerance is wider here since the release
    // of A4 can still ring underneath.
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(s, 23000, 4000), 44100), 523.25, 8);
}

TEST(Music, LoopFoldsTheTailOntoTheStart) {
    // The last note rings past the loop end; its tail must open the loop.
    auto clip = MusicRenderer::Render("m", Parse(Song(R"({"instrument":"lead","notes":". . . A4"})")));
    const auto& s = clip->samples();
    ASSERT_EQ(s.size(), 22050u);
    // A4 starts at step 3, sample 16537, so a 440 Hz tone in the first 2000 samples can only be
    // its folded tail.
    EXPECT_GT(test::ToneLevel(Slice(s, 0, 2000), 440, 44100), 0.1);
    // No step at the seam: last to first differs no more than neighbours do.
    float worst = 0;
    for (size_t i = 1; i < s.size(); ++i) worst = std::max(worst, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), worst * 1.01f);
}

TEST(Music, DrumsIgnoreNotePitch) {
    auto a = MusicRenderer::Render("a", Parse(Song(R"({"instrument":"kick","notes":"x . . ."})")));
    auto b = MusicRenderer::Render("b", Parse(Song(R"({"instrument":"kick","notes":"C7 . . ."})")));
    // Equality is sample for sample: "x" and "C7" must both play the kick at its own 60 Hz.
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_GT(test::ToneLevel(Slice(a->samples(), 0, 2000), 60, 44100), 0.2);
}

TEST(Music, BadPatternsAreLoggedAndSafe) {
    struct Case {
        std::string text;
        const char* logged;
    } cases[] = {
        {Song(R"({"instrument":"tuba","notes":"A4"},{"instrument":"lead","notes":"A4"})"),
         "tracks[0].instrument: unknown instrument \"tuba\""},
        {Song(R"({"instrument":"lead","notes":"A4 H9 ."})"), "tracks[0].notes: step 1: \"H9\" is not a note"},
        {Song(R"({"instrument":"lead","notes":"A4"})", R"(,"tempo":-5)"), "tempo: -5 is outside"},
        {Song(R"({"instrument":"lead","notes":"A4"})", R"(,"steps":99999999)"), "steps: "},
        {R"({"tempo":120,"tracks":[]})", "instruments: missing"},
    };
    for (auto& c : cases) {
        LogCapture logs;
        MusicPattern m = Parse(c.text);
        EXPECT_TRUE(logs.Contains("song.json: ")) << c.text;
        EXPECT_TRUE(logs.Contains(c.logged)) << c.logged << "\n" << logs.Text();
        // The length limit has to hold after a rejected value too, so a bad tempo or step count
        // cannot lead to an enormous render.
        EXPECT_LE(m.steps * m.StepSeconds(), kMaxMusicSeconds + 1e-3);
    }
}

TEST(Music, MenuThemeLoopsForEightToSixteenSeconds) {
    ClipCache cache(VORLAN_ASSETS);
    // Capturing starts before Get, since the clip is parsed and rendered there and any complaint
    // would be logged then.
    LogCapture logs;
    auto clip = cache.Get("menu_theme");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(logs.Lines(), 0) << logs.Text();
    EXPECT_GE(clip->length(), 8.0f);
    EXPECT_LE(clip->length(), 16.0f);
    EXPECT_GT(test::Rms(Slice(clip->samples(), 0, 44100)), 0.05);
}

}  // namespace
}  // namespace engine
