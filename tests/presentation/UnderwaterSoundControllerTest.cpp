/*
 * Checks that a camera's low-pass cutoff glides between two limits as the underwater flag changes,
 * that the change can be heard, and that one scene name dims the bloom. MakeCamera supplies the
 * filter and controller, and Step moves the cutoff. The audible test feeds looping noise through
 * the listener and compares its share of high frequencies before, during and after.
 */
#include <cmath>

#include "PresentationFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPass.h"
#include "platform/audio/Synth.h"
#include "platform/core/Object.h"
#include "platform/render/Bloom.h"
#include "presentation/UnderwaterSoundController.h"

namespace vorlan::test {
namespace {

struct Underwater : PresentationFixture {
    engine::AudioLowPass* filter = nullptr;
    UnderwaterSoundController* MakeCamera() {
        auto* cam = world.CreateObject("Main Camera");
        cam->AddComponent<engine::AudioListener>();
        // The filter goes on before the controller, so it is already there when the controller is
        // created. A second call would point this field at the newer camera's filter.
        filter = cam->AddComponent<engine::AudioLowPass>();
        return cam->AddComponent<UnderwaterSoundController>();
    }
    // Energy share of the highs: the first difference weighs them.
    static double HighShare(const std::vector<float>& s) {
        // Samples alternating between 1 and -1 differ by 2, so each adds 4 to d and 1 to e and the
        // result is 1. A constant signal gives 0, and so does silence, which skips the division.
        double d = 0, e = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            double x = s[i] - s[i - 1];
            d += x * x;
            e += double(s[i]) * s[i];
        }
        return e > 0 ? d / (4 * e) : 0;
    }
};

struct CutoffCase {
    bool underwater;
    float start;
    int frames;
};

TEST_F(Underwater, CutoffBlendsTowardMinUnderWaterAndMaxOutOfIt) {
    const CutoffCase cases[] = {{true, 22000, 1}, {true, 22000, 30}, {false, 500, 1}, {false, 500, 30},
                                {true, 500, 10}, {false, 22000, 10}};
    auto* c = MakeCamera();
    // The cases below write these two limits as plain numbers, so they hold only while the
    // defaults match.
    ASSERT_EQ(c->min, 500);
    ASSERT_EQ(c->max, 22000);
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.underwater << " from " << k.start << " x" << k.frames);
        filter->cutoffFrequency = k.start;
        c->underwater = k.underwater;
        Step(k.frames);
        float target = k.underwater ? 500.0f : 22000.0f;
        // Each frame keeps 1 - 5/60 of the gap, about 0.917. From 22000 toward 500, one frame
        // gives about 20208 and thirty give about 2081. The last two cases start on their target
        // and must stay there.
        float expected = target + (k.start - target) * std::pow(1 - kFrame * 5, float(k.frames));
        EXPECT_NEAR(filter->cutoffFrequency, expected, 0.5f);
    }
}

TEST_F(Underwater, GoingUnderMufflesWhatIsHeard) {
    engine::SoundRecipe r;
    engine::SynthLayer l;
    l.wave = engine::Waveform::Noise;
    l.freq = 0;  // white
    l.length = 3;
    l.gain = 0.5f;
    r.layers.push_back(l);
    sys->clips().Add(engine::Synth::RenderClip("noise", r));
    auto* c = MakeCamera();
    auto* s = world.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    s->clip = "noise";
    s->loop = true;
    s->Play();
    Step();
    double open = HighShare(Hear(0.3f));
    c->SetUnderwater(true);
    // After a second under water the cutoff is down to about 616, close enough to the minimum to
    // remove most of the highs.
    Step(60);
    EXPECT_LT(HighShare(Hear(0.3f)), open * 0.5);
    c->SetUnderwater(false);
    // The way back is given 90 frames, which bring the cutoff within about 10 of 22000, because
    // the result must match the open sound to a tenth.
    Step(90);
    EXPECT_NEAR(HighShare(Hear(0.3f)), open, open * 0.1);
}

TEST_F(Underwater, LavaLevelTurnsTheCameraBloomDown) {
    const char* scene = R"({"name": "%s", "objects": [{"name": "Main Camera", "components": [
        {"type": "AudioLowPass"}, {"type": "Bloom"}, {"type": "UnderwaterSoundController"}]}]})";
    // The second scene has the same components under another name, which shows that the name alone
    // decides the dimming.
    for (auto [name, bloom] : {std::pair{"LavaLevel", 0.2f}, std::pair{"Caran", 1.0f}}) {
        SCOPED_TRACE(name);
        char text[512];
        std::snprintf(text, sizeof text, scene, name);
        ASSERT_TRUE(world.LoadSceneFromText(text, std::string(name) + ".json"));
        auto* cam = world.Find("Main Camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->GetComponent<engine::Bloom>()->intensity, bloom);
        // Each load brings a new camera, so the instance must be the controller from the scene
        // just loaded.
        EXPECT_EQ(UnderwaterSoundController::_instance, cam->GetComponent<UnderwaterSoundController>());
    }
}

TEST_F(Underwater, InstanceIsTheMostRecentlyCreatedAndAMissingFilterIsSkipped) {
    auto* a = MakeCamera();
    auto* bare = world.CreateObject("Other Camera")->AddComponent<UnderwaterSoundController>();
    EXPECT_EQ(UnderwaterSoundController::_instance, bare);
    // Only the controller without a filter goes under; the first camera stays above water, so its
    // filter must remain at the maximum.
    bare->underwater = true;
    Step(5);
    EXPECT_EQ(filter->cutoffFrequency, 22000.0f);  // not bare's to move
    world.Destroy(&bare->gameObject());
    Step();
    EXPECT_EQ(UnderwaterSoundController::_instance, nullptr);
    (void)a;
}

}  // namespace
}  // namespace vorlan::test
