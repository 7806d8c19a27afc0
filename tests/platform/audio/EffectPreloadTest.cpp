// Sound effects stay off the load path: a sound card gets every effect made
// on a worker as the scene loads, each is ready the first time it is played,
// and silence makes none.
#include <gtest/gtest.h>

#include "SignalProbe.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

const std::string kRoot = std::string(VORLAN_TEST_FIXTURES) + "/audio-effects";
constexpr int kEffects = 4;  // hum, blip, chirp, and "broken" (silent: its oscillator is unknown)
// A speaker humming from the moment the scene starts.
const char* kScene = R"({"name": "Room", "objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "hum", "loop": true}]}]})";

struct EffectSynthesis : ::testing::Test {
    World world;
    AudioSystem* sys = nullptr;
    void Open(AudioBackend backend, bool worker) {
        world.SetAssetRoot(kRoot);
        sys = &world.GetSubsystem<AudioSystem>();
        sys->Init(backend);
        // A sound card's way (Device) on the loopback, whose output the test can hear.
        if (worker) sys->clips().SetAsyncEffects(true);
    }
    AudioSource* Speaker() {
        Object* o = world.Find("Speaker");
        return o ? o->GetComponent<AudioSource>() : nullptr;
    }
};

TEST_F(EffectSynthesis, ASoundCardMakesThemOnAWorkerAndEachPlaysWhenFirstAsked) {
    LogCapture log;
    Open(AudioBackend::Loopback, true);
    ASSERT_TRUE(world.LoadSceneFromText(kScene, "room.json"));
    EXPECT_EQ(sys->clips().effectsMadeHere(), 0) << "the load made an effect itself";

    // Played at once, before the worker may be done: it sounds all the same.
    sys->PlayOneShot("blip");
    EXPECT_GT(test::Peak(test::Left(sys->RenderSeconds(0.1f))), 0.1f);

    sys->clips().WaitAll();
    world.Frame(1.0f / 60);
    ASSERT_NE(Speaker(), nullptr);
    EXPECT_TRUE(Speaker()->isPlaying()) << "the speaker's hum did not start once it was made";
    EXPECT_NEAR(Speaker()->clipLength(), 0.65f, 0.01f);
    EXPECT_EQ(sys->clips().effectsMade(), kEffects) << "each effect is made once";
    EXPECT_LE(sys->clips().effectsMadeHere(), 1);  // at most the blip, asked for first
    EXPECT_FALSE(sys->clips().AnyPending());
    // What the worker found wrong is logged all the same.
    EXPECT_TRUE(log.Contains("broken.json: layers[0].osc: unknown oscillator")) << log.Text();
}

TEST_F(EffectSynthesis, SilenceMakesNoneAndKeepsTheirLengths) {
    Open(AudioBackend::Silent, false);
    ASSERT_TRUE(world.LoadSceneFromText(kScene, "room.json"));
    sys->PlayOneShot("blip");
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    ASSERT_NE(Speaker(), nullptr);
    EXPECT_TRUE(Speaker()->isPlaying());
    EXPECT_NEAR(Speaker()->clipLength(), 0.65f, 0.01f);
    EXPECT_EQ(sys->clips().effectsMade(), 0);
}

TEST_F(EffectSynthesis, WithoutTheWorkerEachIsMadeOnFirstUse) {
    Open(AudioBackend::Loopback, false);
    ASSERT_TRUE(world.LoadSceneFromText(kScene, "room.json"));
    EXPECT_EQ(sys->clips().effectsMade(), 1);  // the hum, played on awake
    sys->PlayOneShot("blip");
    EXPECT_GT(test::Peak(test::Left(sys->RenderSeconds(0.1f))), 0.1f);
    EXPECT_EQ(sys->clips().effectsMadeHere(), 2);
}

}  // namespace
}  // namespace engine
