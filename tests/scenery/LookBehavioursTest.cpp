// Labels, images and icons that pulse, swing colour or throb.
#include <cmath>

#include "SceneryFixture.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenery/ImagePingPong.h"
#include "scenery/OKSine.h"
#include "scenery/Throb.h"

namespace vorlan::scenerytest {
namespace {

const Color kBlue{0.1f, 0.3f, 0.9f, 1};
const Color kGold{1.0f, 0.8f, 0.2f, 0.6f};

Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, engine::math::PingPong(t, 1)); }

struct Looks : SceneryFixture {
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;

    OKSine* Label() {
        engine::Object* b = world.CreateObject("OK Button");
        button = b->AddComponent<engine::Button>();
        return Make<OKSine>("Label", [&](engine::Object& o, OKSine& s) {
            label = o.AddComponent<engine::Text>();
            label->text = "OK";
            s.color1 = kBlue;
            s.color2 = kGold;
        }, &b->transform());
    }
};

TEST_F(Looks, ALabelPulsesBetweenItsColoursWhileItsButtonIsUsable) {
    OKSine* sine = Label();
    for (float at : {0.3f, 1.0f, 1.5f, 2.4f}) {
        StepTo(at);
        ExpectColor(label->color, Blend(kBlue, kGold, Now()));
    }
    EXPECT_EQ(sine->dadButton.get(), button);
    EXPECT_EQ(sine->text.get(), label);
}

TEST_F(Looks, ALabelOfAnUnusableButtonVanishesAtOnceAndPulsesAgainWhenUsable) {
    Label();
    StepTo(0.5f);
    button->interactable = false;
    Step();
    ExpectColor(label->color, Color::Clear());
    StepTo(1.2f);
    ExpectColor(label->color, Color::Clear());
    button->interactable = true;
    Step();
    ExpectColor(label->color, Blend(kBlue, kGold, Now()));
    EXPECT_GT(label->color.a, 0.5f);
}

TEST_F(Looks, AnImageSwingsBetweenItsColoursOnceEachWayASecond) {
    engine::Image* image = nullptr;
    Make<ImagePingPong>("Glow", [&](engine::Object& o, ImagePingPong& p) {
        image = o.AddComponent<engine::Image>();
        p.color1 = kBlue;
        p.color2 = kGold;
    });
    struct Case {
        float at;
        float towardsGold;
    };
    // pingpong(t, 1): up to 1 at t = 1, back to 0 at t = 2.
    for (Case c : {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.5f, 0.5f}, Case{2.0f, 0.0f}, Case{2.3f, 0.3f}}) {
        StepTo(c.at);
        ExpectColor(image->color, Color::Lerp(kBlue, kGold, c.towardsGold), 1e-3f);
    }
}

struct Throbbing : SceneryFixture {
    engine::Image* image = nullptr;
    Throb* throb = nullptr;
    const Vec3 size{1.5f, 0.8f, 1};

    void SetUp() override {
        SceneryFixture::SetUp();
        throb = Make<Throb>("Icon", [&](engine::Object& o, Throb&) {
            o.transform().SetLocalScale(size);
            image = o.AddComponent<engine::Image>();
            image->color = kBlue;
        });
        Step();
    }
};

TEST_F(Throbbing, WhileSetItSwellsAndFlashesTowardsWhite) {
    throb->throb = true;
    for (float at : {0.1f, 0.3f, 0.55f, 0.9f}) {
        StepTo(at);
        float s = 0.05f * std::sin(4 * Now());
        ExpectVec(throb->transform().localScale(), size + Vec3{s, s, s});
        ExpectColor(image->color, Color::Lerp(kBlue, Color::White(), engine::math::PingPong(8 * Now(), 1)));
    }
}

TEST_F(Throbbing, ClearedItIsBackToItsSizeAndColourOnTheNextFrame) {
    throb->throb = true;
    StepTo(0.3f);  // swollen and pale
    ASSERT_NE(throb->transform().localScale(), size);
    ASSERT_NE(image->color, kBlue);
    throb->throb = false;
    Step();
    EXPECT_EQ(throb->transform().localScale(), size);
    EXPECT_EQ(image->color, kBlue);
    EXPECT_EQ(throb->originalSize, size);
    EXPECT_EQ(throb->originalColor, kBlue);
}

TEST_F(Throbbing, AtRestItLeavesScaleAndColourAlone) {
    StepTo(0.5f);
    EXPECT_EQ(throb->transform().localScale(), size);
    image->color = kGold;  // someone else tints it
    Step(5);
    EXPECT_EQ(image->color, kGold);
}

}  // namespace
}  // namespace vorlan::scenerytest
