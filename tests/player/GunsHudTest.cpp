// The in-level HUD of the real mech templates: the ammunition counter and the
// gun icon follow the gun in hand when the player switches with the key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerFixture.h"
#include "common/BulletPooler.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan::playertest {
namespace {

// One mech template and the gun expected in hand after the first switch.
struct HudCase {
    const char* mech;
    GunType slot2;  // what the template carries in its second slot
};

class GunsHud : public PlayerFixture, public ::testing::WithParamInterface<HudCase> {
protected:
    engine::Text* counter = nullptr;
    engine::Image* icon = nullptr;

    void Spawn(const char* mechTemplate) {
        engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);  // the templates draw the game's own art
        std::string err;
        auto pools = world.LoadTemplate("BulletPool", err);
        ASSERT_TRUE(pools) << err;
        world.Instantiate(*pools);
        auto t = world.LoadTemplate(mechTemplate, err);
        ASSERT_TRUE(t) << err;
        mech = world.Instantiate(*t)->GetComponent<VorlanControl>();
        ASSERT_NE(mech, nullptr);
        Step(60);
        engine::Transform* frame = mech->transform().Find("HUD/AmmoFrame");
        ASSERT_NE(frame, nullptr);
        engine::Transform* text = frame->Find("AmmoText");
        engine::Transform* gun = frame->Find("GunSlot/GunIcon");
        ASSERT_TRUE(text && gun);
        counter = text->gameObject().GetComponent<engine::Text>();
        icon = gun->gameObject().GetComponent<engine::Image>();
        ASSERT_TRUE(counter && icon);
    }
    // The key is down for one frame, then three more frames pass with it up, so the HUD has been
    // redrawn before the test reads it.
    void Switch() {
        Key(engine::Key::C, true);
        Step();
        Key(engine::Key::C, false);
        Step(3);
    }
    // The colour the mech's data gives a gun.
    engine::Color ColourOf(GunType g) const {
        const size_t i = static_cast<size_t>(g);
        return i < mech->gunColors.size() ? mech->gunColors[i] : engine::Color{-1, -1, -1, -1};
    }
    // Compares red, green and blue within a thousandth and ignores alpha, so a faded icon still
    // counts as the same colour.
    static bool Same(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
    }
};

TEST_P(GunsHud, SwitchingGunsChangesTheCounterAndTheIconColour) {
    const HudCase& c = GetParam();
    Spawn(c.mech);
    // The list is indexed by the gun's enum value, so its length has to equal the number of gun
    // types.
    ASSERT_EQ(mech->gunColors.size(), static_cast<size_t>(kGunTypeCount)) << "a colour for every gun";
    const engine::Color pistol = ColourOf(GunType::Pistol), other = ColourOf(c.slot2);
    // With equal colours, the icon checks below would pass even if the icon never changed.
    ASSERT_FALSE(Same(pistol, other)) << "the two guns must be told apart";

    ASSERT_EQ(mech->CurrentGun(), GunType::Pistol);
    EXPECT_EQ(counter->text, "\u221E") << "the pistol never runs dry";
    EXPECT_TRUE(Same(icon->color, pistol));

    Switch();
    ASSERT_EQ(mech->CurrentGun(), c.slot2);
    // Taken from the mech rather than written as a number, so the test holds whatever amount the
    // template and the upgrades give.
    const int rounds = mech->bullets[guns::Index(c.slot2)];
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(counter->text, std::to_string(rounds));
    EXPECT_TRUE(Same(icon->color, other));

    // A shot takes one round off the counter.
    Key(engine::Key::J, true);
    // The check after this asks only for fewer rounds than before, so it does not depend on how
    // many shots fit into the two held frames.
    Step(2);
    Key(engine::Key::J, false);
    Step();
    const int left = mech->bullets[guns::Index(c.slot2)];
    EXPECT_LT(left, rounds);
    EXPECT_EQ(counter->text, std::to_string(left));

    // Coming back must restore both the endless sign and the first colour, which shows that the
    // display follows the gun in hand rather than the last change in ammunition.
    Switch();
    ASSERT_EQ(mech->CurrentGun(), GunType::Pistol);
    EXPECT_EQ(counter->text, "\u221E");
    EXPECT_TRUE(Same(icon->color, pistol));
}

// The mech name alone serves as the test name, which works because each mech appears once; a
// second row for the same mech would produce a duplicate name.
INSTANTIATE_TEST_SUITE_P(BothMechs, GunsHud,
                         ::testing::Values(HudCase{"BehemothMech", GunType::MachineGun},
                                           HudCase{"PhoenixMech", GunType::Spread}),
                         [](const auto& info) { return std::string(info.param.mech); });

}  // namespace
}  // namespace vorlan::playertest
