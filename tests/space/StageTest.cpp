// The flying stage's smaller pieces: gun pickups and their generators, the
// controls that fade behind the ship, the lights, the exit and the transit's
// timed load.
#include <string>

#include "SpaceWorld.h"
#include "platform/core/Time.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "space/GunPickUpSpace.h"

namespace spacetest {
namespace {

using vorlan::GunPickUpSpace;
using vorlan::GunType;

// Checks single pieces of the flying stage, some by letting the ship fly at 5 units a second into
// a trigger or pickup on its path, others by placing it by hand. Components are configured right
// after they are added, before the next frame runs, and the waiting times follow from the flight
// speed. The transit and the light need no ship: one loads a scene and waits, the other is
// compared with the game clock.
class Stage : public SpaceWorld {
protected:
    TemplateRef Template(const char* name) {
        std::string err;
        TemplateRef t{name, world.LoadTemplate(name, err)};
        EXPECT_TRUE(t) << err;
        return t;
    }
};

TEST_F(Stage, EveryPassThroughAPickupGeneratorPlacesAPickup26AheadWithinFourOfTheCentre) {
    MakeShip();
    auto* gen = Trigger<vorlan::SpaceGunPickupGenerator>("PickupGen", {3, 0, 0});
    gen->gunPickUp = Template("SpaceGunPickUp");
    gen->gunType = static_cast<int>(GunType::Spread);
    std::vector<GunPickUpSpace*> made;
    for (int pass = 0; pass < 3; ++pass) {
        ship->transform().SetPosition({-2, 0, 0});
        // From x = -2 the ship flies 6 units to x = 4, through the box between 2.5 and 3.5. It
        // never gets near the pickups made so far, so each pass adds one to the count.
        Seconds(1.2f);
        made.clear();
        world.FindObjectsOfType(made);
        ASSERT_EQ(made.size(), static_cast<size_t>(pass + 1));
    }
    for (GunPickUpSpace* p : made) {
        // 3 + 26: counted from the generator, not from where the ship touched it.
        EXPECT_FLOAT_EQ(p->transform().position().x, 29);
        EXPECT_LE(std::abs(p->transform().position().y), 4.0f);
        EXPECT_EQ(p->gunType, static_cast<int>(GunType::Spread));
    }
}

struct PickCase {
    GunType gun;
    int before;
    int after;
};
class Pickups : public Stage, public ::testing::WithParamInterface<PickCase> {};

// A refill sets the count to the gun's full load instead of adding to it: 3 becomes 150 and 59
// becomes 60, while the pistol stays at 0.
TEST_P(Pickups, APickupGivesItsGunAndRefillsItUnlessItIsThePistol) {
    MakeShip();
    const auto g = static_cast<size_t>(GetParam().gun);
    ssm->currentGun = static_cast<int>(GetParam().gun);  // refills even the gun in hand
    ssm->bullets[g] = GetParam().before;
    Object* p = Spawn("SpaceGunPickUp", {4, 0, 0});
    p->GetComponent<GunPickUpSpace>()->gunType = static_cast<int>(GetParam().gun);
    Seconds(1);
    EXPECT_EQ(ssm->currentGun, static_cast<int>(GetParam().gun));
    EXPECT_EQ(ssm->bullets[g], GetParam().after);
    EXPECT_TRUE(Active("SpaceGunPickUp").empty()) << "the pickup is used up";
    EXPECT_EQ(Active("SpacePickupBurst").size(), 1u);
    // As a child of the ship the burst flies on with it.
    EXPECT_EQ(Active("SpacePickupBurst")[0]->transform().parent(), &ship->transform());
}

INSTANTIATE_TEST_SUITE_P(Guns, Pickups,
                         ::testing::Values(PickCase{GunType::Pistol, 0, 0}, PickCase{GunType::MachineGun, 3, 150},
                                           PickCase{GunType::Spread, 59, 60}, PickCase{GunType::Homing, 0, 40}),
                         [](const auto& i) { return std::string(vorlan::GunTypeName(i.param.gun)); });

TEST_F(Stage, APickupShowsItsGunsIconAndTint) {
    MakeShip();
    Object* p = Spawn("SpaceGunPickUp", {40, 0, 0});
    auto* g = p->GetComponent<GunPickUpSpace>();
    g->gunType = static_cast<int>(GunType::Homing);
    Frames(1);
    ASSERT_TRUE(g->chSprite);
    EXPECT_EQ(g->chSprite->part, "homing");
    EXPECT_EQ(g->chSprite->color, g->gunColors[2]) << "tinted by its place among the images";
}

TEST_F(Stage, AControlFadesOnlyWhileTheShipIsBothLeftAndHighOnTheScreen) {
    MakeShip();
    Object* canvasObject = world.CreateObject("HUD");
    canvasObject->AddComponent<Canvas>();
    Object* panel = world.CreateObject("Panel");
    panel->transform().SetParent(&canvasObject->transform());
    auto* image = panel->AddComponent<Image>();
    image->color = {1, 1, 1, 1};
    auto* fade = panel->AddComponent<vorlan::SpaceTransparentButton>();
    camera->GetComponent<vorlan::SpaceFollowPlayer>()->SetEnabled(false);  // the test places the camera
    struct Where {
        float y, cameraAhead;
        bool clear;
    };
    // Near the left edge and high; near the left edge and low; high in the middle.
    for (Where w : {Where{5, 12, true}, Where{-3, 12, false}, Where{5, 0, false}}) {
        // Both places are set again before each frame, since the ship would fly on 0.1 units a
        // frame. 50 frames give the fade one second to finish, and the second case has to bring
        // the alpha back from 0.2 to 1.
        for (int f = 0; f < 50; ++f) {
            ship->transform().SetPosition({0, w.y, 0});
            camera->transform().SetPosition({w.cameraAhead, 0, -15});
            Frames(1);
        }
        EXPECT_EQ(fade->turnClear, w.clear) << "ship at height " << w.y << ", camera " << w.cameraAhead << " ahead";
        EXPECT_NEAR(image->color.a, w.clear ? 0.2f : 1.0f, 0.02f);
    }
}

TEST_F(Stage, TheExitFadesAndLoadsItsSceneTwoSecondsOnOnceAndNotForADeadShip) {
    MakeShip();
    auto* exit = Trigger<vorlan::SpaceSceneFadeOut>("Exit", {6, 0, 0});
    exit->sceneToLoad = "SpaceDock";
    ssm->dead = true;
    // At flight speed two seconds are 10 units, enough to carry the ship past the exit at 6.
    Seconds(2);
    EXPECT_TRUE(exit->GetComponent<BoxCollider2D>()->enabled()) << "a dead ship does not leave";
    ssm->dead = false;
    ship->transform().SetPosition({0, 0, 0});
    // Stops at the frame in which the exit turns its collider off, which starts the two seconds
    // and keeps a second entry from starting them again; 100 frames cap the wait.
    for (int f = 0; f < 100 && exit->GetComponent<BoxCollider2D>()->enabled(); ++f) Frames(1);
    EXPECT_FALSE(exit->GetComponent<BoxCollider2D>()->enabled());
    Seconds(1.9f);
    EXPECT_EQ(world.activeSceneName(), "");
    Seconds(0.2f);
    EXPECT_EQ(world.activeSceneName(), "SpaceDock");
}

TEST_F(Stage, TheTransitLoadsTheStrongholdEightSecondsAfterItStarts) {
    ASSERT_TRUE(world.LoadSceneNow("SpaceDock"));
    Seconds(7.9f);
    EXPECT_EQ(world.activeSceneName(), "SpaceDock");
    Seconds(0.2f);
    EXPECT_EQ(world.activeSceneName(), "Space Scene");
}

TEST_F(Stage, APulsingLightFollowsTheSineOfGameTime) {
    Object* o = world.CreateObject("Neon");
    auto* light = o->AddComponent<Light2D>();
    auto* beam = o->AddComponent<Light2D>();
    auto* flicker = o->AddComponent<vorlan::SpaceSceneLightFlicker>();
    flicker->vlb = beam;
    flicker->sine = true;
    flicker->maxIntensity = 3;
    flicker->offset = 0.5f;
    for (int k = 0; k < 5; ++k) {
        // 0.37 s is no whole number of frames, so the time is read back from the clock instead of
        // being added up here.
        Seconds(0.37f);
        const float s = (std::sin(engine::Time::time() * flicker->sineSpeed) + 1) * 0.5f;
        EXPECT_NEAR(beam->intensity, s, 1e-4f);
        // s runs from 0 to 1, so this light swings between 0.5 and 3.5 while the beam shows s
        // itself.
        EXPECT_NEAR(light->intensity, s * 3 + 0.5f, 1e-4f);
    }
}

}  // namespace
}  // namespace spacetest
