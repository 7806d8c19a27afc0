// Blast doors, door buttons, hatch switches and training targets, on the
// game's templates.
#include "MechanismWorld.h"
#include "enemies/AnimateUV.h"
#include "enemies/DoorButton.h"
#include "enemies/EDoor.h"
#include "enemies/HatchButtons.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeRenderer.h"

namespace mechtest {
namespace {

class Doors : public MechanismWorld {};

struct FlashCase {
    const char* tmpl;
    const char* part;  // the renderer that flashes ("" for the root)
};

class Flashes : public MechanismWorld, public ::testing::WithParamInterface<FlashCase> {};

// Pieces whose flashing renderer is named in data come back to their own colour.
TEST_P(Flashes, AHitFlashesRedAndTheColourComesBack) {
    // The mech stands 30 units off, so the hit below is the one thing that can change the piece's
    // colour.
    MakeMech({-30, 2, 0});
    Object* o = Spawn(GetParam().tmpl, {0, 1, 0});
    Frames(2);
    Object* part = *GetParam().part ? Child(*o, GetParam().part) : o;
    auto* r = part->GetComponent<ShapeRenderer>();
    // The starting colour is read from the live material, so the test follows whatever tint the
    // template carries. Only the alpha is pinned to a fixed value, 1, after the flash.
    const Color before = r->activeMaterial().GetColor("_Color");
    Hit(*o, 1);
    EXPECT_NE(r->activeMaterial().GetColor("_Color"), before) << "flashed";
    Seconds(0.2f);
    EXPECT_EQ(r->activeMaterial().GetColor("_Color"), before);
    EXPECT_FLOAT_EQ(r->activeMaterial().GetColor("_Color").a, 1);
}

// The template name becomes the test's name, so it must be unique in this list and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pieces, Flashes,
                         ::testing::Values(FlashCase{"BlastDoor", "Frame"}, FlashCase{"CactusMine", ""},
                                           FlashCase{"TrainingTarget", "Disc"}),
                         [](const auto& i) { return std::string(i.param.tmpl); });

TEST_F(Doors, ABlastDoorBlowsItsPanelsAwayAndLeavesItsTopAsALedgeOnce) {
    Pools();
    MakeMech({-10, 2, 0});
    Object* door = Spawn("BlastDoor", {0, 0, 0});
    Frames(2);
    Object* top = Child(*door, "Top");
    Object* upper = Child(*door, "UpperPanel");
    EXPECT_TRUE(door->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(top->GetComponent<BoxCollider2D>()->enabled());
    // The payout is read from the template's health component before the blast, so retuning the
    // door's credits does not break the test.
    const int pays = Health(*door)->credits;

    Hit(*door, 20);
    EXPECT_FALSE(door->GetComponent<vorlan::EDoor>()->dead) << "still standing";
    Hit(*door, 100);
    // No frame runs between the two heavy hits, so the second one reaches a door that is already
    // blown. Paying twice would show below as 0.6 special, doubled credits and two explosions.
    Hit(*door, 100);  // twice in one frame: blown and paid once
    EXPECT_FALSE(door->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(top->GetComponent<BoxCollider2D>()->enabled()) << "the ledge stays";
    EXPECT_EQ(top->layer(), Layers::NameToLayer("Floor"));
    EXPECT_NEAR(special, 0.3f, 1e-5f);
    EXPECT_NEAR(vorlan::GVars::trauma, 0.3f, 1e-5f);
    EXPECT_EQ(credits, pays);
    EXPECT_EQ(Active("BigExplosionSansDecal").size(), 1u);
    EXPECT_EQ(upper->transform().parent(), nullptr) << "the panels fly free";
    ASSERT_TRUE(upper->GetComponent<Rigidbody3D>());
    // The position is taken in the frame of the blast. Moving more than 1 unit in the next 10
    // frames (0.2 s) means the panel averages over 5 units a second.
    const Vec3 was = upper->transform().position();
    Frames(10);
    EXPECT_GT((upper->transform().position() - was).Length(), 1) << "thrown by the blast";
    Frames(1);
    EXPECT_EQ(Child(*door, "Frame")->transform().childCount(), 0) << "its lamp is gone";
    // Some 2.3 s after the blast the loose panel has been switched off, while the door's root must
    // stay active, because the ledge is its child and would vanish with it.
    Seconds(2.1f);
    EXPECT_FALSE(upper->activeSelf());
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(top->activeInHierarchy());
}

TEST_F(Doors, AButtonDoorFlinchesAtEveryHitAndFliesUpAfterTheLastUntilItIsGone) {
    Pools();
    MakeMech({-10, 2, 0});
    Object* door = Spawn("ButtonDoor", {0, 0, 0});
    Frames(2);
    Object* button = Child(*door, "Button");
    auto* anim = door->GetComponent<Animator>();
    const int full = Health(*button)->health;
    for (int i = 0; i < 3; ++i) {
        // Twenty frames (0.4 s) let the flinch play out. The check before each hit proves the
        // animator has left "Hit", so the check after it sees a new flinch and not the last one
        // still running.
        Frames(20);
        EXPECT_FALSE(anim->IsInState("Hit"));
        Hit(*button, 1);
        Frames(1);
        EXPECT_TRUE(anim->IsInState("Hit")) << "hit " << i;
    }
    // The full starting health is dealt although three points are already gone, so this hit is
    // certain to be the last.
    Hit(*button, full);
    EXPECT_TRUE(button->GetComponent<vorlan::DoorButton>()->dead);
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(button->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_NEAR(special, 0.1f, 1e-5f);
    EXPECT_NEAR(vorlan::GVars::trauma, 0.2f, 1e-5f);
    // Measured from the moment of the kill: 50 frames at 7 units a second give 7 units, and the
    // 0.3 tolerance allows about two frames of 0.14 each.
    const float y0 = door->transform().position().y;
    Seconds(1);
    EXPECT_NEAR(door->transform().position().y - y0, 7, 0.3f) << "7 units a second";
    while (door->activeSelf() && door->transform().position().y < 100) Frames(1);
    // The loop's limit of y = 100 ends the wait for a door that keeps rising without being
    // switched off, so that case fails here.
    EXPECT_FALSE(door->activeSelf());
    // The cut-off is checked on the button's height, not the root's. One frame's rise is 0.14, so
    // a stop at the first frame past 50 stays well under 50.5.
    EXPECT_GT(button->transform().position().y, 50);
    EXPECT_LT(button->transform().position().y, 50.5f);
}

TEST_F(Doors, AFloorHatchNeedsItsButtonDestroyedThenDropsItsFloor) {
    Pools();
    MakeMech({-10, 2, 0});
    Object* hatch = Spawn("FloorHatch", {0, 0, 0});
    Frames(2);
    Object* button = Child(*hatch, "Mount/Button");
    Object* mount = Child(*hatch, "Mount");
    Object* floor = Child(*hatch, "Floor");
    auto* anim = hatch->GetComponent<Animator>();
    // Leaves one health point. The 40 frames that follow (0.8 s) outlast the 0.7 s delay tested
    // further down, so a late reaction to this hit would be noticed too.
    Hit(*button, Health(*button)->health - 1);
    Frames(40);
    EXPECT_FALSE(anim->GetBool("hit"));
    EXPECT_TRUE(floor->activeSelf());
    Hit(*button, 1);
    EXPECT_TRUE(anim->GetBool("hit"));
    EXPECT_FALSE(floor->activeSelf()) << "the mech falls through";
    // The delay is bracketed: no explosion at 0.2 s after the kill, exactly one at 0.9 s.
    Frames(10);
    EXPECT_TRUE(anim->IsInState("Open"));
    EXPECT_TRUE(Active("NormalExplosion").empty());
    Seconds(0.7f);
    EXPECT_EQ(Active("NormalExplosion").size(), 1u) << "the button blows 0.7 s later";
    EXPECT_NEAR(special, 0.1f, 1e-5f);
    // The mount is first carried far out of the level and switched off later, so it must still be
    // active when its position is what hides it.
    EXPECT_GT(mount->transform().position().x, 9000);
    Seconds(1.0f);
    EXPECT_FALSE(mount->activeSelf());
}

TEST_F(Doors, AWallHatchOpensAtTheFirstHitOfAnyStrength) {
    MakeMech({-10, 2, 0});
    Object* hatch = Spawn("WallHatch", {0, 0, 0});
    Frames(2);
    Object* shutter = Child(*hatch, "Shutter");
    auto* anim = shutter->GetComponent<Animator>();
    const float y0 = shutter->transform().position().y;
    // The button takes the hit but the animator sits on the shutter, so the flag has to cross from
    // one child of the hatch to another, within the call.
    Hit(*Child(*hatch, "Mount/Button"), 1);
    EXPECT_TRUE(anim->GetBool("hit"));
    EXPECT_TRUE(Child(*hatch, "Mount/Button")->GetComponent<vorlan::V_Hatch_Button>()->hit);
    Seconds(1.2f);
    EXPECT_GT(shutter->transform().position().y, y0 + 5) << "slid up out of the way";
}

struct BadSwitch {
    const char* name;
    const char* component;  // added to a lone object with health
    const char* logged;
};

class BadSwitches : public MechanismWorld, public ::testing::WithParamInterface<BadSwitch> {};

TEST_P(BadSwitches, WithoutTheirTargetLogOneLineAndTakeHitsAsUsual) {
    Pools();
    MakeMech({-10, 2, 0});
    Object* parent = world.CreateObject("Parent");
    // The parent is a bare object with no door or hatch parts, so the switch finds nothing to work
    // on.
    Object* lone = world.CreateObject("Lone Switch", &parent->transform());
    lone->SetLayer(Layers::NameToLayer("Enemy"));
    lone->AddComponent<BoxCollider2D>();
    // Adding the component by its type name lets one test body serve three classes.
    lone->AddComponent(GetParam().component);
    lone->AddComponent<EnemyHealth>()->maxHealth = 10;
    Frames(2);
    EXPECT_EQ(WarningsNaming("Lone Switch"), 1);
    EXPECT_EQ(WarningsNaming(GetParam().logged), 1);
    // With 10 health the first hit leaves 5 and the second kills, so both the hurt and the death
    // path run without a target and neither may log again.
    Hit(*lone, 5);
    Hit(*lone, 50);
    Seconds(2);
    EXPECT_EQ(WarningsNaming("Lone Switch"), 1) << "one line only";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadSwitches,
                         ::testing::Values(BadSwitch{"DoorButton", "DoorButton", "no door"},
                                           BadSwitch{"FloorHatch", "H_Hatch_Button", "no hatch"},
                                           BadSwitch{"WallHatch", "V_Hatch_Button", "no hatch"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Doors, ATrainingTargetLetsTheMechThroughAndItsPictureRunsFromTheFirstHit) {
    MakeMech({-10, 2, 0});
    Object* target = Spawn("TrainingTarget", {0, 2, 0});
    Frames(2);
    auto* uv = target->GetComponentInChildren<vorlan::AnimateUV>();
    ASSERT_TRUE(uv);
    EXPECT_FLOAT_EQ(uv->fps, 0);
    auto* circle = target->GetComponent<CircleCollider2D>();
    auto* capsule = mech->GetComponent<CapsuleCollider2D>();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(circle, capsule));
    // The collision still counts two frames after spawning and is ignored about a second later, so
    // it is switched off after a delay and not at the start.
    Seconds(1.05f);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(circle, capsule));
    const int frame = uv->frame;
    // At 7 pictures a second, 30 frames (0.6 s) would advance about four pictures, enough to
    // expose a target that runs too early. After the hit, 20 frames give almost three.
    Frames(30);
    EXPECT_EQ(uv->frame, frame) << "still before the first hit";
    Hit(*target, 1);
    EXPECT_FLOAT_EQ(uv->fps, 7);
    Frames(20);
    EXPECT_NE(uv->frame, frame);
}

}  // namespace
}  // namespace mechtest
