/*
 * Records over 90 frames when the cycler's counter moves and how loud each frame is, then checks
 * both against the clips' own lengths.
 */
#include "PresentationFixture.h"
#include "platform/core/Object.h"
#include "presentation/AudioCycler.h"

namespace vorlan::test {
namespace {

using Cycler = PresentationFixture;

TEST_F(Cycler, PlaysEachClipOnceInOrderBackToBackThenStaysSilent) {
    const std::vector<std::string> clips = {"ui_error", "ui_confirm", "ui_back"};
    auto* c = Make<AudioCycler>("Radio", 1, [&](AudioCycler& a) { a.audioClips = clips; });
    EXPECT_EQ(c->audioSource->clip, "ui_error");
    std::vector<float> lengths;
    for (const auto& name : clips) lengths.push_back(sys->Clip(name)->length());
    // Game time and the rendered sound advance together, one frame at a time.
    std::vector<double> changedAt;
    std::vector<double> loudness;
    int last = c->counter;
    for (int f = 1; f <= 90; ++f) {
        Step();
        loudness.push_back(Rms(Hear(kFrame)));
        if (c->counter != last) {
            changedAt.push_back(f * kFrame);
            last = c->counter;
            // The counter ends at 3, one past the last clip, so that value must not index clips.
            if (last < 3) {
                EXPECT_EQ(c->audioSource->clip, clips[size_t(last)]);
            }
        }
    }
    ASSERT_EQ(changedAt.size(), 3u);
    EXPECT_EQ(c->counter, 3);
    double end = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Here end is still the start of clip i, so this picks the frame halfway through it;
        // adding the length then gives the expected change time.
        EXPECT_GT(loudness[size_t((end + lengths[i] / 2) / kFrame)], 1e-3) << "clip " << i;
        end += lengths[i];
        EXPECT_NEAR(changedAt[i], end, 2 * kFrame) << "clip " << i;
    }
    EXPECT_FALSE(c->audioSource->isPlaying());  // one-shots, not the source's own clip
    size_t quietFrom = size_t(end / kFrame) + 3;
    // Without a frame left after the three of slack, the silence loop would pass having checked
    // nothing.
    ASSERT_LT(quietFrom, loudness.size());
    for (size_t f = quietFrom; f < loudness.size(); ++f) EXPECT_EQ(loudness[f], 0.0) << "frame " << f;
}

}  // namespace
}  // namespace vorlan::test
