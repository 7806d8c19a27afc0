/*
 * Plays short clips through an AudioDevice and measures the samples that come out. The loopback
 * tests start a voice, pull stereo frames with Render and pass the left channel to the probes in
 * SignalProbe.h, so playback moves on by as much as a test renders. The silent backend is moved on
 * with Advance instead and is judged by voice state and offset. The pool tests run on the same
 * loopback device and check how shots share a capped number of voices.
 */
#include <gtest/gtest.h>

#include "SignalProbe.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/Synth.h"
#include "platform/audio/VoicePool.h"

namespace engine {
namespace {

using test::Slice;
constexpr int kRate = 44100;

// The release is kept to 0.002 s so the clip lasts barely longer than `seconds`; the loop and
// offset checks below count on that length.
std::shared_ptr<const AudioClip> Sine(float hz, float seconds) {
    SoundRecipe r;
    SynthLayer l;
    l.freq = hz;
    l.length = seconds;
    l.env.release = 0.002f;
    l.gain = 0.5f;
    r.layers.push_back(l);
    return Synth::RenderClip("sine", r);
}

std::shared_ptr<const AudioClip> Noise(float seconds) {
    SoundRecipe r;
    SynthLayer l;
    l.wave = Waveform::Noise;
    l.freq = 0;
    l.length = seconds;
    l.gain = 0.5f;
    r.layers.push_back(l);
    return Synth::RenderClip("noise", r);
}

struct Loopback : ::testing::Test {
    AudioDevice dev{AudioBackend::Loopback, kRate};
    // The product is cut to whole frames before it is doubled, so the buffer holds complete
    // left/right pairs: 0.4 s gives 17640 frames, 35280 floats and 17640 returned samples.
    std::vector<float> Render(float seconds) {
        std::vector<float> out(2 * static_cast<size_t>(seconds * kRate));
        dev.Render(out.data(), static_cast<int>(out.size() / 2));
        return test::Left(out);
    }
    // Makes a new buffer and voice on each call, so voices started one after another sound
    // together until they are stopped or run out.
    uint32_t Start(const AudioClip& clip, float pitch = 1, bool loop = false) {
        uint32_t b = dev.CreateBuffer(clip), v = dev.CreateVoice();
        dev.Play(v, b, 1, pitch, loop);
        return v;
    }
};

TEST_F(Loopback, Opens) {
    ASSERT_EQ(dev.backend(), AudioBackend::Loopback);
    EXPECT_TRUE(dev.hasLowPass());
}

TEST_F(Loopback, PitchScalesFrequency) {
    ClipCache cache(VORLAN_ASSETS);
    auto clip = cache.Get("test_sine_440");
    ASSERT_NE(clip, nullptr);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        uint32_t v = Start(*clip, pitch);
        auto s = Render(0.4f);
        // After 0.4 s the clip has not run out, and a tone still sounding would spoil the crossing
        // count of the next pitch.
        dev.Stop(v);
        EXPECT_NEAR(test::ZeroCrossingHz(Slice(s, 2000, 12000), kRate), 440 * pitch, 440 * pitch * 0.01)
            << "pitch " << pitch;
    }
}

TEST_F(Loopback, ListenerVolumeScalesEverything) {
    Start(*Sine(440, 2), 1, true);
    double full = test::Rms(Render(0.2f));
    dev.SetListenerGain(0);
    Render(0.05f);  // the gain change ramps in
    EXPECT_GT(full, 0.1);
    EXPECT_EQ(test::Peak(Render(0.2f)), 0.0f);
    dev.SetListenerGain(0.5f);
    Render(0.05f);
    EXPECT_NEAR(test::Rms(Render(0.2f)) / full, 0.5, 0.02);
}

TEST_F(Loopback, LoopingVoiceSoundsPastItsEnd) {
    auto clip = Sine(440, 0.25f);
    uint32_t looped = Start(*clip, 1, true);
    auto s = Render(1.0f);
    // Listens from 0.75 s to 0.95 s, about three clip lengths in, where sound can come only from
    // repeats.
    EXPECT_GT(test::Rms(Slice(s, kRate * 3 / 4, kRate / 5)), 0.1);
    EXPECT_EQ(dev.State(looped), VoiceState::Playing);
    dev.Stop(looped);
    uint32_t once = Start(*clip, 1, false);
    s = Render(1.0f);
    EXPECT_EQ(test::Peak(Slice(s, kRate / 2, kRate / 2)), 0.0f);
    EXPECT_EQ(dev.State(once), VoiceState::Stopped);
}

TEST_F(Loopback, PauseHoldsThePlace) {
    uint32_t v = Start(*Sine(440, 2));
    Render(0.5f);
    dev.Pause(v);
    // The first 1000 samples are skipped to let the pause take effect before silence is demanded.
    EXPECT_EQ(test::Peak(Slice(Render(0.3f), 1000, 10000)), 0.0f);
    EXPECT_NEAR(dev.Offset(v), 0.5f, 0.03f);
    dev.Resume(v);
    EXPECT_GT(test::Rms(Render(0.2f)), 0.1);
    // The 0.3 s rendered during the pause must not count: 0.5 s before it plus 0.2 s after it
    // gives 0.7 s.
    EXPECT_NEAR(dev.Offset(v), 0.7f, 0.03f);
}

TEST_F(Loopback, LowPassCutsHighs) {
    Start(*Noise(3), 1, true);
    double open = test::HighShare(Render(0.5f));
    dev.SetLowPassCutoff(500);
    Render(0.05f);
    double muffled = test::HighShare(Render(0.5f));
    EXPECT_LT(muffled, open * 0.5);
    dev.SetLowPassCutoff(22000);
    Render(0.05f);
    // Opening the filter again must bring back the first measurement, so the cutoff may not leave
    // a lasting change behind.
    EXPECT_NEAR(test::HighShare(Render(0.5f)), open, open * 0.1);
}

TEST(SilentDevice, KeepsTimeWithoutSound) {
    AudioDevice dev(AudioBackend::Silent);
    auto clip = Sine(440, 0.5f);
    uint32_t b = dev.CreateBuffer(*clip), once = dev.CreateVoice(), looped = dev.CreateVoice();
    dev.Play(once, b, 1, 2, false);
    dev.Play(looped, b, 1, 1, true);
    dev.Advance(0.2f);
    EXPECT_EQ(dev.State(once), VoiceState::Playing);
    // Pitch 2 runs through the clip twice as fast: 0.2 s of time covers 0.4 s of clip, and the
    // next 0.1 s takes it past the end at about 0.5 s.
    EXPECT_NEAR(dev.Offset(once), 0.4f, 1e-4f);
    dev.Advance(0.1f);
    EXPECT_EQ(dev.State(once), VoiceState::Stopped);
    dev.Advance(0.4f);
    EXPECT_EQ(dev.State(looped), VoiceState::Playing);
    // 0.2 + 0.1 + 0.4 = 0.7 s have passed, which is one turn of about 0.5 s and 0.2 s into the
    // second.
    EXPECT_NEAR(dev.Offset(looped), 0.2f, 0.01f);
    // Filled with ones so that the zero peak shows Render wrote the silence itself: 32 stereo
    // frames cover all 64 floats.
    std::vector<float> out(64, 1.0f);
    dev.Render(out.data(), 32);
    EXPECT_EQ(test::Peak(out), 0.0f);
}

struct Pool : Loopback {};

TEST_F(Pool, TwoShotsAtOnceBothSound) {
    auto clip = Sine(440, 0.5f);
    uint32_t b = dev.CreateBuffer(*clip);
    VoicePool pool(dev, 8);
    pool.Play(b, 1, 1, {}, 1);
    double one = test::Rms(Render(0.2f));
    // Together with the 0.2 s just measured this passes the 0.5 s clip, so the first shot is over
    // before the pair starts.
    Render(0.5f);
    pool.Play(b, 1, 1, {}, 1);
    pool.Play(b, 1, 1, {}, 1);
    // Both shots start at the same sample and are in phase, so their amplitudes add and the RMS
    // doubles. Tones out of step would give less.
    EXPECT_NEAR(test::Rms(Render(0.2f)) / one, 2.0, 0.05);
    EXPECT_EQ(pool.stolen(), 0u);
}

TEST_F(Pool, OldestVoiceIsStolenPastTheCap) {
    VoicePool pool(dev, 2);
    uint32_t a = dev.CreateBuffer(*Sine(440, 2)), b = dev.CreateBuffer(*Sine(660, 2)),
             c = dev.CreateBuffer(*Sine(990, 2));
    pool.Play(a, 1, 1, {}, 1);
    pool.Play(b, 1, 1, {}, 1);
    pool.Play(c, 1, 1, {}, 1);
    // 8820 samples are 0.2 s, which holds whole periods of all three tones (88, 132 and 198), so
    // one tone hardly leaks into the measured level of another.
    auto s = Slice(Render(0.3f), 1000, 8820);
    EXPECT_LT(test::ToneLevel(s, 440, kRate), 0.02);
    EXPECT_GT(test::ToneLevel(s, 660, kRate), 0.1);
    EXPECT_GT(test::ToneLevel(s, 990, kRate), 0.1);
    EXPECT_EQ(pool.stolen(), 1u);
    EXPECT_EQ(pool.Busy(), 2);
}

TEST_F(Pool, FinishedVoicesAreReused) {
    VoicePool pool(dev, 2);
    uint32_t b = dev.CreateBuffer(*Sine(440, 0.05f));
    for (int i = 0; i < 10; ++i) {
        pool.Play(b, 1, 1, {}, 1);
        // Each 0.05 s clip ends within this 0.1 s, so a voice is free again before the next shot.
        // Ten shots then fit in two voices with no theft.
        Render(0.1f);
    }
    EXPECT_EQ(pool.stolen(), 0u);
    pool.Collect();
    EXPECT_EQ(pool.Busy(), 0);
}

}  // namespace
}  // namespace engine
