/*
 * Drives AudioSource components inside a World and listens to the result, so the path from
 * component fields through the audio system to the samples is covered. A test sets up a source
 * with Make, calls it, then uses Hear to run one game frame and render the sound that follows.
 * Fields such as pitch, volume and cutoff are changed between calls to Hear and are expected in
 * the next stretch of sound. The last test uses the silent backend, where world frames alone move
 * playback on.
 */
#include <gtest/gtest.h>

#include "SignalProbe.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPass.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

using test::Slice;
constexpr float kFrame = 1.0f / 60;

// Two seconds of noise made in memory. SetUp adds it to the clip cache, and the low-pass test asks
// for it by the name "noise" given here.
std::shared_ptr<const AudioClip> NoiseClip() {
    SoundRecipe r;
    SynthLayer l;
    l.wave = Waveform::Noise;
    l.freq = 0;
    l.length = 2;
    l.gain = 0.5f;
    r.layers.push_back(l);
    return Synth::RenderClip("noise", r);
}

struct Sources : ::testing::Test {
    World world;
    AudioSystem* sys = nullptr;
    void SetUp() override {
        world.SetAssetRoot(VORLAN_ASSETS);
        sys = &world.GetSubsystem<AudioSystem>();
        sys->Init(AudioBackend::Loopback);
        sys->clips().Add(NoiseClip());
    }
    // The listener volume is static and outlives the world, so a test that mutes it would silence
    // the tests after it in the same process.
    void TearDown() override { AudioListener::SetVolume(1); }
    // Turns playOnAwake off before the first frame runs, so a source sounds when the test calls
    // Play and not by itself.
    AudioSource* Make(const std::string& clip = "test_sine_440", bool loop = false) {
        Object* o = world.CreateObject("Speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    // One frame of the game, then `seconds` of what it sounds like (left channel).
    std::vector<float> Hear(float seconds) {
        world.Frame(kFrame);
        return test::Left(sys->RenderSeconds(seconds));
    }
};

TEST_F(Sources, PitchTwoPlaysAnOctaveUp) {
    auto* s = Make();
    s->pitch = 2;
    s->Play();
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(Hear(0.3f), 1000, 10000), 44100), 880, 9);
    s->pitch = 1;  // changed while playing: heard from the next frame
    EXPECT_NEAR(test::ZeroCrossingHz(Slice(Hear(0.2f), 2000, 6000), 44100), 440, 5);
}

TEST_F(Sources, ListenerVolumeZeroIsSilence) {
    auto* s = Make("test_sine_440", true);
    s->Play();
    EXPECT_GT(test::Rms(Hear(0.2f)), 0.05);
    AudioListener::SetVolume(0);
    // This stretch is thrown away: the volume change needs a moment to settle before exact silence
    // can be expected.
    Hear(0.05f);
    EXPECT_EQ(test::Peak(Hear(0.2f)), 0.0f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Sources, LoopingSourceKeepsSounding) {
    auto* looped = Make("test_sine_440", true);
    auto* once = Make("test_sine_440", false);
    EXPECT_NEAR(looped->clipLength(), 1.005f, 0.001f);  // one second held plus the release
    looped->Play();
    once->Play();
    auto s = Hear(1.5f);
    // Sample 48000 is about 1.09 s in, past the 1.005 s clip, so what is heard here belongs to the
    // second turn.
    EXPECT_GT(test::Rms(Slice(s, 48000, 10000)), 0.1);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 1.5f - 1.005f, 0.02f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    looped->loop = false;  // lets the track run out
    // The track stands near 0.495 s, so one more second carries it over the end now that it no
    // longer loops.
    Hear(1.0f);
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(Sources, PlayRestartsAndPauseHolds) {
    auto* s = Make();
    s->Play();
    double single = test::Rms(Hear(0.5f));
    s->Play();
    // The position is back near zero before any frame has run, so Play rewinds at once.
    EXPECT_LT(s->time(), 0.02f);
    EXPECT_NEAR(test::Rms(Hear(0.3f)), single, single * 0.05);  // cut, not doubled
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(test::Peak(Slice(Hear(0.2f), 1000, 5000)), 0.0f);
    s->UnPause();
    Hear(0.1f);
    // 0.3 s since the restart plus 0.1 s after the pause; the 0.2 s heard while paused adds
    // nothing.
    EXPECT_NEAR(s->time(), 0.4f, 0.03f);
}

TEST_F(Sources, OneShotsOverlapAndFollowTheSourceVolume) {
    auto* s = Make();
    s->PlayOneShot("test_sine_440", 0.5f);
    double one = test::Rms(Hear(0.3f));
    // Lets the first shot end (0.3 + 1.0 s against a clip of 1.005 s) so that the next measurement
    // holds just the two new ones.
    Hear(1.0f);
    s->PlayOneShot("test_sine_440", 0.5f);
    s->PlayOneShot("test_sine_440", 0.5f);
    EXPECT_NEAR(test::Rms(Hear(0.3f)) / one, 2.0, 0.05);
    EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's clip
    Hear(1.0f);
    // A muted first frame, then the volume comes up under a playing shot.
    s->volume = 0;
    s->PlayOneShot("test_sine_440", 1);
    EXPECT_EQ(test::Peak(Hear(0.1f)), 0.0f);
    s->volume = 1;
    // This shot has scale 1 where `one` was measured at 0.5, so full volume would be near twice
    // `one`. The factor 1.5 leaves room for the volume still coming up.
    EXPECT_GT(test::Rms(Hear(0.1f)), one * 1.5);
}

TEST_F(Sources, OneShotsPastTheCapStealTheOldest) {
    auto* s = Make();
    // All shots are asked for before any sound is rendered, so none can finish and free a voice.
    // The eight above the cap must each steal one.
    for (int i = 0; i < AudioSystem::kDefaultVoices + 8; ++i) s->PlayOneShot("ui_click", 0.1f);
    Hear(0.01f);
    EXPECT_EQ(sys->pool().Busy(), AudioSystem::kDefaultVoices);
    EXPECT_EQ(sys->pool().stolen(), 8u);
}

TEST_F(Sources, DeactivatedOrDestroyedObjectFallsSilent) {
    auto* a = Make("test_sine_440", true);
    a->Play();
    // The source now has both its own clip and a one-shot sounding; deactivating the object has to
    // silence the two of them.
    a->PlayOneShot("test_sine_440");
    auto* b = Make("test_sine_440", true);
    b->Play();
    Hear(0.1f);
    a->gameObject().SetActive(false);
    world.Destroy(&b->gameObject());
    // The frame inside Hear carries out the destruction, and the first 2000 samples are left out
    // so the voices have time to stop.
    EXPECT_EQ(test::Peak(Slice(Hear(0.3f), 2000, 8000)), 0.0f);
    EXPECT_FALSE(a->isPlaying());
    a->Play();  // an inactive source stays silent
    EXPECT_EQ(test::Peak(Slice(Hear(0.1f), 2000, 2000)), 0.0f);
    // Set before the object is activated, because activation is what reads it: isPlaying is
    // checked straight after, with no frame in between.
    a->playOnAwake = true;
    a->gameObject().SetActive(true);  // and plays again on its return
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(Sources, LowPassOnTheListenerMuffles) {
    Object* ears = world.CreateObject("Camera");
    ears->AddComponent<AudioListener>();
    auto* filter = ears->AddComponent<AudioLowPass>();
    auto* s = Make("noise", true);
    s->Play();
    double open = test::HighShare(Hear(0.4f));
    filter->cutoffFrequency = 600;
    // Runs a frame so the new cutoff reaches the device, and drops the sound made while the filter
    // settles.
    Hear(0.05f);
    EXPECT_LT(test::HighShare(Hear(0.4f)), open * 0.5);
    filter->SetEnabled(false);
    Hear(0.05f);
    EXPECT_NEAR(test::HighShare(Hear(0.4f)), open, open * 0.1);
}

TEST_F(Sources, MissingClipIsLoggedOnceAndSilent) {
    LogCapture logs;
    auto* s = Make("no_such_clip");
    s->Play();
    s->Play();
    s->PlayOneShot("no_such_clip");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clipLength(), 0.0f);
    EXPECT_EQ(test::Peak(Hear(0.1f)), 0.0f);
    // Three requests for the same missing name, two by Play and one by PlayOneShot, share a single
    // log line.
    EXPECT_EQ(logs.Lines(), 1) << logs.Text();
    EXPECT_TRUE(logs.Contains("no_such_clip"));
}

TEST(SilentSources, KeepRealTimeWithoutADevice) {
    World world;
    world.SetAssetRoot(VORLAN_ASSETS);
    world.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
    auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = "test_sine_440";
    s->Play();
    world.time().timeScale = 0;  // the game's pause does not stop sound
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_TRUE(s->isPlaying());
    // 30 frames of 1/60 s make 0.5 s. With 40 more the total is about 1.17 s, past the 1.005 s
    // clip, so the source must have stopped.
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    for (int i = 0; i < 40; ++i) world.Frame(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace engine
