// Supply and ammunition crates, cacti and mines, on the game's templates.
#include <algorithm>

#include "MechanismWorld.h"
#include "common/ResetHooks.h"
#include "enemies/ECactus.h"
#include "enemies/ECrate.h"
#include "enemies/E_AmmoCrate.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/ShapeRenderer.h"
#include "player/GunPickUp.h"

namespace mechtest {
namespace {

using vorlan::GunType;

class Crates : public MechanismWorld {};

// Gathers the direct children with a piece's name, in the order of the name list and not of the
// hierarchy. The list covers the names of both crate kinds, and a name that a crate lacks adds
// nothing.
std::vector<Object*> Pieces(Object& crate) {
    std::vector<Object*> out;
    for (const char* n : {"crateNW", "crateNE", "crateSW", "crateSE", "ammoNW", "ammoNE", "ammoSW", "ammoSE", "Plate"})
        for (Transform* c : crate.transform().children())
            if (c->gameObject().name() == n) out.push_back(&c->gameObject());
    return out;
}

TEST_F(Crates, ASupplyCrateBurstsIntoThreeToFivePickupsThatFlyUpOnce) {
    Pools();
    MakeMech({-10, 2, 0});
    Frames(2);
    int pays = 0;
    // Six crates in a row give the number of pickups several chances to fall outside three to
    // five. The loop value only sets the crate's place, 4 units from the last.
    for (int seed = 0; seed < 6; ++seed) {
        Object* crate = Spawn("SupplyCrate", {static_cast<float>(seed * 4), 0.75f, 0});
        Frames(1);
        const int before = static_cast<int>(Active("HealthPickUp(Clone)").size());
        // Adds up what the crates should pay one time each. A second payment for the double hit
        // would push credits above this sum at the end.
        pays += Health(*crate)->credits;
        // Two lethal hits in one frame: one burst, one payment.
        Hit(*crate, 100);
        Hit(*crate, 100);
        const int thrown = static_cast<int>(Active("HealthPickUp(Clone)").size()) - before;
        EXPECT_GE(thrown, 3);
        EXPECT_LE(thrown, 5);
        Frames(5);
        for (Object* p : Active("HealthPickUp(Clone)")) {
            // Neighbouring crates are 4 units apart, so a distance under 3 selects the pickups
            // near this one.
            if (std::abs(p->transform().position().x - crate->transform().position().x) < 3) {
                EXPECT_GT(p->GetComponent<Rigidbody2D>()->velocity().y, 0) << "thrown up";
            }
        }
        // The pieces get 3D bodies when the crate bursts, while the pickups move with 2D ones, so
        // the two are checked through different types.
        for (Object* piece : Pieces(*crate)) EXPECT_TRUE(piece->GetComponent<Rigidbody3D>()) << piece->name();
        EXPECT_FALSE(crate->GetComponent<BoxCollider2D>()->enabled());
        Seconds(2.1f);
        EXPECT_FALSE(crate->activeSelf()) << "put away 2 s after the burst";
        // Clears the pickups so that the next crate's count starts fresh and they go back to being
        // inactive in the pool.
        for (Object* p : Active("HealthPickUp(Clone)")) p->SetActive(false);
    }
    // Without this, crates worth nothing would make the comparison below pass as 0 equals 0.
    EXPECT_GT(pays, 0);
    EXPECT_EQ(credits, pays);
}

TEST_F(Crates, ASupplyCrateWithoutAPickupPoolStillBreaks) {
    MakeMech({-10, 2, 0});
    // Pools is deliberately not called here, so the burst finds no pickups to throw and must still
    // finish dying.
    Object* crate = Spawn("SupplyCrate", {0, 0.75f, 0});
    Frames(2);
    Hit(*crate, 100);
    EXPECT_TRUE(crate->GetComponent<vorlan::ECrate>()->dead);
    EXPECT_TRUE(Active("HealthPickUp(Clone)").empty());
    Seconds(2.1f);
    EXPECT_FALSE(crate->activeSelf());
}

TEST_F(Crates, TheMechWalksThroughACrateOnceItHasStoodForTwoSeconds) {
    MakeMech({-10, 2, 0});
    Object* crate = Spawn("SupplyCrate", {0, 0.75f, 0});
    Frames(2);
    auto* capsule = mech->GetComponent<CapsuleCollider2D>();
    auto* box = crate->GetComponent<BoxCollider2D>();
    // The pair has to collide at first. Otherwise the check after two seconds would prove nothing
    // about the wait.
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(capsule, box));
    Seconds(2.0f);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(capsule, box));
}

TEST_F(Crates, SupplyShrinkingPiecesVanishWithinTwoSeconds) {
    MakeMech({-10, 2, 0});
    Object* crate = Spawn("SupplyCrate", {0, 0.75f, 0});
    Frames(2);
    Hit(*crate, 100);
    Object* piece = Pieces(*crate).front();
    const float start = piece->transform().localScale().x;
    Seconds(1.0f);
    // Looks partway through the two seconds: the piece has lost more than three quarters of its
    // size but has not yet reached zero.
    EXPECT_LT(piece->transform().localScale().x, start * 0.25f);
    EXPECT_GT(piece->transform().localScale().x, 0);
}

// Ties a mech size to the gun it should receive and to the pickup field that carries it, so that
// one test body covers the three sizes.
struct AmmoCase {
    const char* name;
    int size;             // the mech played: Small 0, Normal 1, Large 2
    GunType given;        // what the released pickup carries for it
    GunType vorlan::GunPickUp::*field;
};

class AmmoCrates : public MechanismWorld, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoCrates, LetGoOfAPickupWithTheGunForTheMechAndAreRebuiltOnAContinue) {
    const AmmoCase& c = GetParam();
    // The size is set before the mech and the crate exist, since the crate chooses its gun by it.
    size = c.size;
    MakeMech({-10, 2, 0});
    Object* crate = Spawn("AmmoCrate", {0, 0.75f, 0});
    auto* ac = crate->GetComponent<vorlan::E_AmmoCrate>();
    // The three guns differ, so a crate that read the wrong field for the mech's size would hand
    // out a visibly wrong one.
    ac->bType = GunType::Cannon;
    ac->fType = GunType::BR;
    ac->pType = GunType::Homing;
    Frames(2);
    Object* inside = ac->gpuGO.get();
    ASSERT_TRUE(inside);
    EXPECT_FALSE(inside->activeSelf()) << "held inside until the crate breaks";
    // The red channel is a tenth of the gun's enum value, which lets the test tell from the colour
    // alone which gun was chosen.
    EXPECT_FLOAT_EQ(ac->gunMark->color.r, 0.1f * static_cast<float>(c.given)) << "lit in the gun's colour";

    Hit(*crate, 100);
    Hit(*crate, 100);
    ASSERT_TRUE(inside->activeSelf());
    EXPECT_EQ(inside->GetComponent<vorlan::GunPickUp>()->*c.field, c.given);
    Frames(3);
    EXPECT_GT(inside->GetComponent<Rigidbody2D>()->velocity().y, 0);
    // The crate is put away after this wait, but the pickup must stay active, so it can no longer
    // depend on the crate's object.
    Seconds(2.1f);
    EXPECT_FALSE(crate->activeSelf());
    // Saved before the rebuild so that the old pickup can be shown not to have been pulled back
    // into the crate.
    const Vec3 fell = inside->transform().position();

    // The continue rebuilds every ammunition crate, put away ones too.
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Rebuild, "MechanismYard");
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FALSE(ac->dead);
    EXPECT_TRUE(crate->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(Health(*crate)->health, Health(*crate)->maxHealth);
    Frames(1);
    // Breaking gave the pieces bodies, scattered them and shrank them. The rebuild has to undo all
    // three, or the crate would come back in fragments.
    for (Object* piece : Pieces(*crate)) {
        EXPECT_FALSE(piece->GetComponent<Rigidbody3D>()) << piece->name();
        EXPECT_FLOAT_EQ(piece->transform().localScale().x, 100);
        EXPECT_LT(std::abs(piece->transform().localPosition().x), 0.5f) << "back in its place";
    }
    // gpuGO now points to a new copy, while inside still refers to the released pickup, which the
    // rebuild leaves in the world.
    Object* fresh = ac->gpuGO.get();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, inside);
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_TRUE(inside->activeSelf()) << "the old pickup stays where it fell";
    EXPECT_NEAR(inside->transform().position().x, fell.x, 0.5f);
    // And it breaks again.
    Hit(*crate, 100);
    EXPECT_TRUE(fresh->activeSelf());
}

// Large reads bType and fills bGunType, Normal reads fType and fills fGunType, and Small reads
// pType and fills pGunType.
INSTANTIATE_TEST_SUITE_P(BySize, AmmoCrates,
                         ::testing::Values(AmmoCase{"Large", 2, GunType::Cannon, &vorlan::GunPickUp::bGunType},
                                           AmmoCase{"Normal", 1, GunType::BR, &vorlan::GunPickUp::fGunType},
                                           AmmoCase{"Small", 0, GunType::Homing, &vorlan::GunPickUp::pGunType}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Crates, ACrateThatWasNeverBrokenKeepsOnePickupThroughContinues) {
    MakeMech({-10, 2, 0});
    Spawn("AmmoCrate", {0, 0.75f, 0});
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Rebuild, "MechanismYard");
        Frames(1);
    }
    int copies = 0;
    // The comparison adds 1 for each object that carries a pickup. The one held in the crate is
    // inactive and must be counted too, so a copy leaked by the three rebuilds would show.
    world.ForEachObject([&](Object& o) { copies += o.GetComponent<vorlan::GunPickUp>() != nullptr; });
    EXPECT_EQ(copies, 1);
}

TEST_F(Crates, InHardModeCratesKeepTheirHealth) {
    // Set before the crates are spawned, because the health is scaled at their start. An ordinary
    // enemy would end up at 1.8 times its maxHealth here.
    Prefs::SetInt("HardMode", 1);
    Object* supply = Spawn("SupplyCrate", {0, 0.75f, 0});
    Object* ammo = Spawn("AmmoCrate", {4, 0.75f, 0});
    Frames(1);
    EXPECT_EQ(Health(*supply)->health, Health(*supply)->maxHealth);
    EXPECT_EQ(Health(*ammo)->health, Health(*ammo)->maxHealth);
}

// ---------------------------------------------------------------- cacti

class Cacti : public MechanismWorld {};

TEST_F(Cacti, AShotCactusFliesOffSpinningAndExplodesWhereItLands) {
    Pools();
    MakeMech({-20, 2, 0});
    Object* cactus = Spawn("Cactus", {0, 0, 0});
    Frames(2);
    Hit(*cactus, 100);
    auto* body = cactus->GetComponent<Rigidbody2D>();
    // The layer, body type and gravity change within the hit itself, so they are read before
    // another frame runs.
    EXPECT_EQ(cactus->layer(), 14);
    EXPECT_EQ(body->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale, 2);
    Frames(3);
    // The mech stands at x = -20, so a positive x speed means the cactus flies away from it.
    EXPECT_GT(body->velocity().x, 0);
    EXPECT_GT(body->velocity().y, 0);
    const Quat turned = cactus->transform().rotation();
    Frames(3);
    EXPECT_NE(cactus->transform().rotation(), turned) << "spins while it flies";
    EXPECT_TRUE(Active("NormalExplosion").empty());
    int frames = 0;
    while (Active("NormalExplosion").empty() && frames++ < 250) Frames(1);
    EXPECT_EQ(Active("NormalExplosion").size(), 1u) << "exploded on the ground";
    EXPECT_NEAR(Active("NormalExplosion").front()->transform().position().y, 0, 0.6f);
    // The kill adds a tenth to the special counter, compared with a tolerance because it is a
    // float.
    EXPECT_NEAR(special, 0.1f, 1e-5f);
    // The two waits bracket the moment: still active after 1.1 s, and gone after 1.25 s.
    Seconds(1.1f);
    EXPECT_TRUE(cactus->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(cactus->activeSelf()) << "turned off 1.2 s after";
}

// One way of meeting a mine, with the damage, the name of the blast and, through shot, whether the
// special counter rises.
struct MineCase {
    const char* name;
    bool shot;         // shot before the mech comes near
    bool mechStays;    // the mech stays within reach until it goes off
    int damage;
    const char* blast;
};

class Mines : public MechanismWorld, public ::testing::WithParamInterface<MineCase> {};

TEST_P(Mines, HurtTheMechOnlyWhenItStaysNearAfterTheBeep) {
    const MineCase& c = GetParam();
    Pools();
    MakeMech({-30, 2, 0});
    Object* mine = Spawn("CactusMine", {0, 0, 0});
    Frames(2);
    // A shot mine is already spent when the mech arrives, so the approach sets off no second blast
    // and does no damage.
    if (c.shot) Hit(*mine, 100);
    MoveMech({-4, 1, 0});
    Frames(2);
    // The approach has already started the countdown. Backing off does not stop the blast, but the
    // mech is out of reach when it comes.
    if (!c.mechStays) MoveMech({-30, 2, 0});
    Seconds(1.1f);
    EXPECT_EQ(damage, c.damage);
    EXPECT_EQ(Active(c.blast).size(), 1u);
    EXPECT_NEAR(special, c.shot ? 0.1f : 0.0f, 1e-5f);
    Seconds(1.3f);
    EXPECT_FALSE(mine->activeSelf()) << "the whole mine is put away";
}

// MechStays and MechBacksOff end in the same big blast and differ in the damage, 100 against 0.
// ShotFirst keeps the mech close as well, yet takes 0 from the normal blast.
INSTANTIATE_TEST_SUITE_P(Cases, Mines,
                         ::testing::Values(MineCase{"MechStays", false, true, 100, "BigExplosion"},
                                           MineCase{"MechBacksOff", false, false, 0, "BigExplosion"},
                                           MineCase{"ShotFirst", true, true, 0, "NormalExplosion"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Mines, AMineBeepsAndLightsUpWhenTheMechComesWithinFiveUnits) {
    // The mech starts at 5.2, just outside the reach of 5, and later moves to 4.5, just inside it.
    MakeMech({-5.2f, 1, 0});
    Object* mine = Spawn("CactusMine", {0, 0, 0});
    Frames(2);
    Object* light = Child(*mine, "Warning");
    auto* core = Child(*mine, "Core")->GetComponent<vorlan::ECactus>();
    EXPECT_FALSE(core->dead);
    EXPECT_FALSE(light->activeSelf());
    MoveMech({-4.5f, 1, 0});
    Frames(1);
    // The approach alone sets dead, though the mine has not been shot or gone off yet. The flag
    // here means that the mine has been triggered.
    EXPECT_TRUE(core->dead);
    EXPECT_TRUE(light->activeSelf());
}

}  // namespace
}  // namespace mechtest
