// The full-screen cover: fades from and to black at its speed, carries the
// music along when asked, holds the bloom back and sets the master volume.
#include <algorithm>

#include "PresentationFixture.h"
#include "common/StoredKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Bloom.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Fader.h"
#include "presentation/MusicManager.h"

namespace vorlan::test {
namespace {

// Fixture with two sources of faders: Placed uses the values saved in the template, Made builds
// one whose fields a test can edit first.
struct FaderCover : PresentationFixture {
    void SetUp() override {
        PresentationFixture::SetUp();
        world.MakeCurrent();
    }
    void TearDown() override {
        // The listener's volume is shared by all tests, and a fader changes it, so it goes back to
        // full here.
        engine::AudioListener::SetVolume(1);
        PresentationFixture::TearDown();
    }
    // The level's fader, from its template.
    Fader* Placed() {
        std::string err;
        auto tmpl = world.LoadTemplate("Fader", err);
        EXPECT_TRUE(tmpl) << err;
        // ASSERT macros cannot be used in a function that returns a value, so a failed load is
        // reported above and handed on as null.
        if (!tmpl) return nullptr;
        auto* root = world.Instantiate(*tmpl);
        return root->GetComponentInChildren<Fader>();
    }
    // One in code, given editor values before it is created.
    template <class Edit>
    Fader* Made(Edit edit) {
        auto* canvas = world.CreateObject("FaderCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* o = world.CreateObject("Fader", &canvas->transform());
        // The object stays inactive until its image and edited fields are in place; switching it
        // on is what starts the fader, which then sees them all.
        o->SetActive(false);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Image>()->color = engine::Color::Black();
        auto* f = o->AddComponent<Fader>();
        edit(*f);
        o->SetActive(true);
        return f;
    }
    static float Opacity(Fader* f) { return f->spr.get()->color.a; }
};

// Opacity after n frames of 1/60 s at the given speed.
float Progress(int frames, float speed) { return std::clamp(frames * kFrame * speed, 0.0f, 1.0f); }

struct FadeCase {
    int frames;
    float toBlack, toClear;
};

TEST_F(FaderCover, ASceneOpensFromBlackAndFadesGoBackToBlackIn1point67Seconds) {
    Fader* f = Placed();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->speed, 0.6f);
    EXPECT_FALSE(f->fadeToBlack);
    ASSERT_TRUE(f->spr);
    EXPECT_EQ(f->spr.get()->color, engine::Color::Black());
    // 60 frames is the moment a menu loads its next scene: 0.6 black.
    const FadeCase cases[] = {{1, 0.01f, 0.99f}, {30, 0.3f, 0.7f}, {60, 0.6f, 0.4f}, {100, 1, 0}, {160, 1, 0}};
    // Each case restarts the fade from its own end, so the cases do not build on one another. At
    // speed 0.6 a frame moves the opacity by 0.01: 30 frames give 0.3, and 160 frames show that it
    // stops at the end.
    for (bool toBlack : {false, true}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << (toBlack ? "to black " : "to clear ") << k.frames);
            if (toBlack) f->Fade();
            else f->UnFade();
            Step(k.frames);
            EXPECT_NEAR(Opacity(f), toBlack ? k.toBlack : k.toClear, 1e-4f);
            EXPECT_EQ(f->spr.get()->color.r, 0);
        }
    }
}

TEST_F(FaderCover, RestartingAFadeStartsItOverFromItsOwnEnd) {
    Fader* f = Placed();
    // The opening fade needs 100 frames; one more absorbs rounding, so that the opacity is exactly
    // 0.
    Step(101);
    ASSERT_EQ(Opacity(f), 0);
    f->Fade();
    Step(40);
    ASSERT_NEAR(Opacity(f), 0.4f, 1e-4f);
    f->Fade();  // again: from transparent
    Step();
    // One frame after the restart the opacity is 0.01, where a fade that carried on would read
    // 0.41.
    EXPECT_NEAR(Opacity(f), Progress(1, 0.6f), 1e-5f);
    Step(40);
    f->UnFade();  // mid-way: jumps to opaque, then clears
    Step();
    EXPECT_NEAR(Opacity(f), 1 - Progress(1, 0.6f), 1e-5f);
    Step(101);
    EXPECT_EQ(Opacity(f), 0);
}

TEST_F(FaderCover, ASlowerSpeedStretchesTheFade) {
    Fader* f = Placed();
    f->speed = 0.4f;  // the credits' end
    f->Fade();
    // 120 frames are 2 seconds, and 2 x 0.4 is 0.8. Full black takes 150 frames, so the 31 further
    // ones pass it by one.
    Step(120);
    EXPECT_NEAR(Opacity(f), 0.8f, 1e-4f);
    Step(31);
    EXPECT_EQ(Opacity(f), 1);
}

TEST_F(FaderCover, TheInstanceIsTheNewestFader) {
    Fader* a = Placed();
    EXPECT_EQ(Fader::_instance, a);
    Fader* b = Made([](Fader&) {});
    EXPECT_EQ(Fader::_instance, b);
    // Removing the older fader must not clear the pointer, which already belongs to the newer one.
    // Only the loss of the current fader leaves it null.
    world.Destroy(&a->gameObject());
    Step();
    EXPECT_EQ(Fader::_instance, b);
    world.Destroy(&b->gameObject());
    Step();
    EXPECT_EQ(Fader::_instance, nullptr);
}

TEST_F(FaderCover, TheMasterVolumeComesFromStoredSettingsBeforeTheFirstFrame) {
    for (float stored : {-1.0f, 0.3f, 0.0f}) {  // -1: never written, reads 1
        SCOPED_TRACE(stored);
        engine::Prefs::DeleteAll();
        if (stored >= 0) keys::MasterVolume.Set(stored);
        // 0.77 matches none of the stored cases, so finding it unchanged after Made shows that the
        // setting is applied in the first step and not at creation.
        engine::AudioListener::SetVolume(0.77f);
        Made([](Fader&) {});
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.77f);
        Step();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), stored >= 0 ? stored : 1.0f);
    }
}

TEST_F(FaderCover, BloomIsHeldBackBehindAClosedCover) {
    auto* bloom = world.CreateObject("Main Camera")->AddComponent<engine::Bloom>();
    Fader* f = Made([](Fader&) {});
    // No test code links the two: the fader finds the bloom itself as it starts, which is why the
    // camera is created first.
    EXPECT_EQ(f->beautify.get(), bloom);
    Step();  // the cover was opaque when the frame began
    EXPECT_EQ(bloom->layerDepthBias, -1);
    EXPECT_FALSE(bloom->active());
    Step(3);  // 0.97 at the start of the fourth frame: still held
    EXPECT_EQ(bloom->layerDepthBias, -1);
    // The check uses the opacity left by the frame before. The seventh frame starts at 0.94 and
    // releases the bloom, while the fourth started at 0.97 and still held it.
    Step(3);  // 0.94
    EXPECT_FLOAT_EQ(bloom->layerDepthBias, 0.00001f);
    EXPECT_TRUE(bloom->active());
}

// Adds a music player to the fixture. MakeMusic must run before Made, because the edit callbacks
// hand the source to the fader.
struct FaderMusic : FaderCover {
    engine::AudioSource* source = nullptr;
    MusicManager* manager = nullptr;
    void MakeMusic(float musicVolume) {
        // Stored before the manager exists, since the manager works out its ceiling when it is
        // created.
        keys::MusicVolume.Set(musicVolume);
        manager = Make<MusicManager>("Music", 0.1f);
        source = manager->aS.get();
    }
};

TEST_F(FaderMusic, FadingOnExitLowersTheMusicWithThePicture) {
    MakeMusic(1);  // ceiling 0.1
    Fader* f = Made([&](Fader& x) {
        x.fadeMusicOnExit = true;
        x.music = source;
    });
    EXPECT_EQ(f->mm.get(), manager);
    Step(100);  // opening: the music is not touched, the manager eases it
    float opened = source->volume;
    EXPECT_GT(opened, 0.09f);
    f->Fade();
    for (int n = 1; n <= 101; ++n) {
        Step();
        // The volume is the ceiling times what is left of the picture: at frame 50 the cover is
        // half opaque and the music is at 0.05.
        EXPECT_NEAR(source->volume, 0.1f * (1 - Progress(n, 0.6f)), 1e-5f) << n;
    }
    EXPECT_EQ(Opacity(f), 1);
    EXPECT_EQ(source->volume, 0);
}

TEST_F(FaderMusic, TiedMusicWaitsForTheCoverToThinBelowTheCeiling) {
    MakeMusic(1);
    Fader* f = Made([&](Fader& x) {
        x.fadeMusic = true;
        x.music = source;
    });
    for (int n = 1; n <= 100; ++n) {
        Step();
        float a = 1 - Progress(n, 0.6f);
        // Here the opacity is subtracted from the ceiling instead of scaling it. The music stays
        // silent through frame 90, where the opacity is 0.1, then reaches 0.05 at frame 95 and 0.1
        // at frame 100.
        EXPECT_NEAR(source->volume, std::max(0.0f, 0.1f - a), 1e-5f) << n;
    }
    f->Fade();  // both ways
    // Ten frames bring the opacity to 0.1, which already uses up the whole ceiling.
    Step(10);
    EXPECT_EQ(source->volume, 0);
}

TEST_F(FaderMusic, WithoutAFlagTheMusicIsLeftAlone) {
    MakeMusic(1);
    Fader* f = Made([&](Fader& x) { x.music = source; });
    f->Fade();
    Step(100);
    EXPECT_NEAR(source->volume, 0.1f, 1e-3f);
}

}  // namespace
}  // namespace vorlan::test
