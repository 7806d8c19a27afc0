// The ship of the flying stage on its template: the launch and hand-over,
// steering inside its band by keys and touch, the four guns, damage, death
// clearing the stage, the respawn and the game over.
#include <string>

#include "SpaceWorld.h"
#include "common/BulletPooler.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include "player/Bullet.h"
#include "player/UIButtons.h"
#include "space/GunPickUpSpace.h"

namespace spacetest {
namespace {

using vorlan::GunType;

// Spawns the ship in an almost empty world and checks what its controller does with keys, touches,
// hits and time. MakeShip() comes first, because it sets ship and ssm and, unless told otherwise,
// skips the launch; it also runs one frame. Key() and Send() only queue input, which takes effect
// in the next frame run by Frames() or Seconds(), while direct calls such as Shoot() and
// ApplyDamage() act at once. Timed behaviour is bracketed by two checks, one shortly before the
// expected moment and one shortly after.
class Ship : public SpaceWorld {};

TEST_F(Ship, TheLaunchHandsTheShipToItsControllerAndStartsTheCamera) {
    MakeShip(false);
    auto* follow = camera->GetComponent<vorlan::SpaceFollowPlayer>();
    // With the launch left running, the controller, the camera's follower and the tag must all
    // change hands between 2.0 and 2.6 s.
    Seconds(2.0f);
    EXPECT_FALSE(ssm->enabled()) << "still launching";
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(ship->CompareTag("PlayerSpace"));
    Seconds(0.6f);
    EXPECT_TRUE(ssm->enabled());
    EXPECT_TRUE(ship->CompareTag("PlayerSpace"));
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(ship->GetComponent<Animator>()->enabled());
    Seconds(3);
    // Flying on at 5 units a second with the camera easing after its point 12 ahead
    // (it settles a step's travel over a blend factor behind it).
    const float lag = ShipAt().x + 12 - camera->transform().position().x;
    // A step's travel is 5 * 0.02 = 0.1 units, so these bounds admit blend factors from about 0.07
    // to 0.2.
    EXPECT_GT(lag, 0.5f);
    EXPECT_LT(lag, 1.5f);
    const float camFrom = camera->transform().position().x;
    Seconds(1);
    EXPECT_NEAR(camera->transform().position().x - camFrom, 5, 0.05f);
    EXPECT_NEAR(ship->GetComponent<Rigidbody2D>()->velocity().x, 5, 1e-3f);
}

struct Steer {
    const char* name;
    engine::Key key;
    float dx, dy;  // per second, the forward flight included
};
class Steering : public Ship, public ::testing::WithParamInterface<Steer> {};

// Flight alone gives 5 along, and steering adds or takes a fifth of 5, hence 6 and 4. Over 25
// frames a single frame without steering would take 0.2 off a speed of 5, which the tolerance of
// 0.3 still allows.
TEST_P(Steering, KeysSteerAtFullSpeedUpAndDownAndAFifthOfItAlong) {
    MakeShip();
    const Vec3 from = ShipAt();
    Key(GetParam().key, true);
    Seconds(0.5f);
    const Vec3 to = ShipAt();
    EXPECT_NEAR((to.x - from.x) / 0.5f, GetParam().dx, 0.3f);
    EXPECT_NEAR((to.y - from.y) / 0.5f, GetParam().dy, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Keys, Steering,
                         ::testing::Values(Steer{"Up", engine::Key::UpArrow, 5, 5},
                                           Steer{"Down", engine::Key::S, 5, -5},
                                           Steer{"Ahead", engine::Key::RightArrow, 6, 0},
                                           Steer{"Back", engine::Key::A, 4, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Ship, NeverLeavesItsBandHoweverLongItClimbsOrSinksAlsoWhileDying) {
    MakeShip();
    Key(engine::Key::UpArrow, true);
    // Three seconds at 5 a second would climb 15 units, so it is the bound that stops the ship at
    // heightBound.
    Seconds(3);
    EXPECT_FLOAT_EQ(ShipAt().y, ssm->heightBound);
    Key(engine::Key::UpArrow, false);
    Key(engine::Key::DownArrow, true);
    Seconds(3);
    EXPECT_FLOAT_EQ(ShipAt().y, -ssm->heightBound);
    Key(engine::Key::DownArrow, false);
    // Above the floor of the band, so the wreck has room to sink: from -4 it would reach -8 if
    // nothing held it.
    ship->transform().SetPosition({ShipAt().x, -4, 0});
    Frames(1);
    ssm->ApplyDamage(1000);
    // 100 frames are the 2 s of sinking; checking each one catches a dip below the floor that is
    // corrected later.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        ASSERT_GE(ShipAt().y, -ssm->heightBound) << "frame " << i << " of the death";
    }
    EXPECT_TRUE(ssm->dead);
    EXPECT_FLOAT_EQ(ShipAt().y, -ssm->heightBound) << "the wreck sank (2 a second for 2 s) to the band's floor";
}

TEST_F(Ship, TheStickSteersFromAnywhereLeftOfTheMiddleAndTouchesRightOfItNeverSteer) {
    MakeShip();
    auto* stick = world.CreateObject("Stick")->AddComponent<vorlan::UIButtons>();
    ssm->moveStick = stick;
    // The stick counts as held for the whole test, so the place of the touch alone decides whether
    // it steers.
    stick->held = true;
    // Right half: no steering, whatever the finger does.
    Send(InputEvent::MakeTouch(InputEventType::TouchDown, 1, {900, 700}));
    Seconds(0.5f);
    EXPECT_NEAR(ShipAt().y, 0, 1e-3f);
    // Far above the stick's base (here the screen's corner), or two pixels
    // above it: full speed up either way.
    Send(InputEvent::MakeTouch(InputEventType::TouchUp, 1, {900, 700}));
    Send(InputEvent::MakeTouch(InputEventType::TouchDown, 2, {1, 700}));
    Seconds(0.5f);
    EXPECT_NEAR(ShipAt().y, 2.5f, 0.15f);
    Send(InputEvent::MakeTouch(InputEventType::TouchMove, 2, {0, 2}));
    Seconds(0.5f);
    EXPECT_NEAR(ShipAt().y, 5.0f, 0.3f);
    // The finger is only 2 pixels from the base, yet the stick reads 20: short offsets are
    // stretched to full length too, which is why such a small move still gives full speed.
    EXPECT_NEAR(ssm->moveStickPos.Length(), 20, 1e-3f);
}

TEST_F(Ship, TheLastMachineGunRoundFiresThenThePistolTakesOverForGood) {
    MakeShip();
    ssm->currentGun = static_cast<int>(GunType::MachineGun);
    ssm->bullets[2] = 1;
    ssm->maxBullets[2] = 150;
    ssm->Shoot();
    EXPECT_EQ(Active("BulletMG").size(), 1u);
    EXPECT_EQ(ssm->bullets[2], 0);
    EXPECT_FLOAT_EQ(ssm->fireRate, ssm->machineGun.rate);
    // Firing started the wait for the next shot. No frame runs in between to count it down, so it
    // is cleared by hand.
    ssm->fireRate = 0;
    ssm->Shoot();
    EXPECT_EQ(ssm->currentGun, static_cast<int>(GunType::Pistol));
    EXPECT_EQ(Active("BulletPistol").size(), 1u);
    EXPECT_EQ(ssm->bullets[2], 0) << "the pistol never spends rounds";
}

struct GunCase {
    GunType gun;
    const char* pooled;
    const char* flash;
};
class Guns : public Ship, public ::testing::WithParamInterface<GunCase> {};

// The bullet comes from a pool, so its damage, speed and homing flag have to be written at each
// shot; comparing them with the gun's record shows that they were.
TEST_P(Guns, EachGunFiresItsOwnBulletWithItsRecordAndSpendsARound) {
    MakeShip();
    const auto g = static_cast<size_t>(GetParam().gun);
    ssm->currentGun = static_cast<int>(GetParam().gun);
    ssm->bullets[g] = 10;
    ssm->Shoot();
    auto shots = Active(GetParam().pooled);
    ASSERT_EQ(shots.size(), 1u);
    auto* b = shots[0]->GetComponent<vorlan::Bullet>();
    const vorlan::Gun& record = GetParam().gun == GunType::Pistol       ? ssm->pistol
                                : GetParam().gun == GunType::MachineGun ? ssm->machineGun
                                : GetParam().gun == GunType::Spread     ? ssm->spread
                                                                        : ssm->homing;
    EXPECT_EQ(b->damage, record.damage);
    EXPECT_FLOAT_EQ(b->speed, record.speed);
    EXPECT_EQ(b->homing, record.homing);
    EXPECT_EQ(ssm->bullets[g], GetParam().gun == GunType::Pistol ? 10 : 9);
    EXPECT_EQ(Active(GetParam().flash).size(), 1u);
    // The fixture sets trauma to 0, so this comes from the shot.
    EXPECT_GE(vorlan::GVars::trauma, 0.1f);
    // The shot flies ahead of the ship.
    Frames(5);
    EXPECT_GT(shots[0]->transform().position().x, ShipAt().x + 1);
}

INSTANTIATE_TEST_SUITE_P(Four, Guns,
                         ::testing::Values(GunCase{GunType::Pistol, "BulletPistol", "MuzzlePistol"},
                                           GunCase{GunType::MachineGun, "BulletMG", "MuzzleMG"},
                                           GunCase{GunType::Spread, "BulletSpread", "MuzzleMG"},
                                           GunCase{GunType::Homing, "BulletHoming", "MuzzleMG"}),
                         [](const auto& i) { return std::string(vorlan::GunTypeName(i.param.gun)); });

// The timer goes 0.05, 0.03, 0.01, -0.01, and the shot follows a frame later, so shots fall on
// frames 1, 5 and 9.
TEST_F(Ship, HoldingFireShootsAtTheGunsRateWithOneFrameLostWhenTheTimerRunsPastZero) {
    MakeShip();
    ssm->pistol.rate = 0.05f;  // 2.5 frames: the timer ends below 0, so every shot waits 4 frames
    Key(engine::Key::Space, true);
    Frames(1);
    int shots = 0;
    // Counts bullets in flight, which equals shots fired only as long as none has returned to the
    // pool, as here within nine frames.
    auto count = [&] {
        int n = 0;
        world.ForEachObject([&](Object& o) {
            if (o.name() == "BulletPistol")
                if (auto* b = o.GetComponent<vorlan::Bullet>(); b && o.activeInHierarchy()) ++n;
        });
        return n;
    };
    shots = count();
    EXPECT_EQ(shots, 1);
    Frames(3);
    EXPECT_EQ(count(), 1);
    Frames(1);
    EXPECT_EQ(count(), 2);
    Frames(4);
    EXPECT_EQ(count(), 3);
}

TEST_F(Ship, EnemyBulletsCostAHundredWhateverTheirDamage) {
    MakeShip();
    Object* shot = vorlan::BulletPooler::Take("EnemyBulletRed");
    ASSERT_TRUE(shot);
    shot->transform().SetPosition(ShipAt() + Vec3{2.5f, 0, 0});
    auto* b = shot->GetComponent<vorlan::EnemyBullet>();
    b->damage = 7;
    b->angle = 180;
    b->speed = 8;
    // Activated last, so the bullet starts with its place, angle and speed already set. The ship
    // flies to meet it, and 1000 - 100 leaves 900 although the damage says 7.
    shot->SetActive(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(ssm->health, 900);
    EXPECT_FALSE(shot->activeSelf()) << "the bullet is spent on the ship";
    EXPECT_FALSE(Active("NormalExplosion").empty()) << "a hit shows its explosion";
    EXPECT_FALSE(Active("BOOM").empty()) << "and plays the hit sound";
}

// The checks fall 1.9, 2.1, 7.8 and 8.1 s after the death. Health goes 1000 - 400 - 700 = -100,
// then -200 with the late hit, which must neither restart the times nor cost a second life.
TEST_F(Ship, DeathClearsEnemiesShotsAndPickupsAfterTwoSecondsAndRespawnsFourAheadOfSpawnAtEight) {
    MakeShip();
    spawn->transform().SetPosition({30, 1, 0});
    Object* enemy = Spawn("SineShip", {40, 0, 0});
    Object* pickup = Spawn("SpaceGunPickUp", {45, 0, 0});
    Object* shot = vorlan::BulletPooler::Take("EnemyBulletRed");
    shot->transform().SetPosition({60, 3, 0});
    shot->SetActive(true);
    Frames(1);
    const int livesBefore = ssm->lives;
    ssm->ApplyDamage(400);
    ssm->ApplyDamage(700);
    EXPECT_TRUE(ssm->dead);
    Seconds(1.9f);
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_FALSE(ssm->blackScreen);
    EXPECT_GT(ship->GetComponent<Rigidbody2D>()->velocity().x, 4.9f) << "the wreck drifts on";
    ssm->ApplyDamage(100);  // hit while dying: lower, but no second death
    Seconds(0.2f);
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_TRUE(ssm->blackScreen);
    EXPECT_FLOAT_EQ(ssm->health, -200);
    Seconds(5.7f);
    EXPECT_TRUE(ssm->dead) << "7.8 s after the death";
    Seconds(0.3f);
    EXPECT_FALSE(ssm->dead);
    EXPECT_FALSE(ssm->blackScreen);
    EXPECT_EQ(ssm->lives, livesBefore - 1);
    EXPECT_FLOAT_EQ(ssm->health, ssm->maxHealth);
    // The spawn's x of 30 plus 4; the height is the spawn's own.
    EXPECT_NEAR(ShipAt().x, 34, 0.2f);
    EXPECT_NEAR(ShipAt().y, 1, 1e-3f);
    EXPECT_EQ(ssm->deaths, 1);
    EXPECT_FALSE(enemy->activeSelf()) << "what was cleared stays gone";
}

TEST_F(Ship, WithNoLivesLeftTheDeathEndsInTheGarageSixSecondsOn) {
    MakeShip();
    // Zero lives before the death means no respawn. The empty scene name further down shows that
    // nothing has been loaded yet.
    ssm->lives = 0;
    ssm->ApplyDamage(1000);
    Seconds(5.9f);
    EXPECT_EQ(world.activeSceneName(), "");
    Seconds(0.2f);
    EXPECT_EQ(world.activeSceneName(), "VorlanGarage");
}

TEST_F(Ship, CheckpointsMoveTheSpawnAndKillsPayTheShipAndTheStore) {
    MakeShip();
    Object* cp = world.CreateObject("CP");
    cp->SetTag("CheckPoint");
    cp->transform().SetPosition({3, 0, 0});
    cp->AddComponent<BoxCollider2D>()->isTrigger = true;
    // 20 units tall, so the ship meets it whatever its height; flying at 5 a second it reaches the
    // left edge at x = 2.5 within half a second.
    cp->GetComponent<BoxCollider2D>()->size = {1, 20};
    Seconds(1);
    EXPECT_NEAR(spawn->transform().position().x, 3, 1e-3f);
    Object* enemy = Spawn("SineShip", {60, 0, 0});
    auto* eh = enemy->GetComponent<vorlan::EnemyHealth>();
    Frames(1);
    eh->ApplyDamage(eh->maxHealth);
    // Equal rather than increased: SetUp() deletes the stored credits, so the ship starts from
    // none and a single kill is the whole sum.
    EXPECT_EQ(ssm->credits, eh->credits);
    EXPECT_EQ(ssm->creditsInThisScene, eh->credits);
    EXPECT_EQ(Prefs::GetInt("Credits"), eh->credits);
    EXPECT_FALSE(enemy->activeSelf()) << "a sine ship dies when its health is gone";
}

}  // namespace
}  // namespace spacetest

namespace spacetest {
namespace {

class FireControl : public Ship, public ::testing::WithParamInterface<engine::Key> {};

TEST_P(FireControl, TheSpaceKeyAndTheFireBindingsShoot) {
    MakeShip();
    Key(GetParam(), true);
    // The press is applied in the first frame, and the second shows that the pistol's rate holds
    // back another shot.
    Frames(2);
    EXPECT_EQ(Active("BulletPistol").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, FireControl,
                         ::testing::Values(engine::Key::Space, engine::Key::J, engine::Key::LeftCtrl));

}  // namespace
}  // namespace spacetest

namespace spacetest {
namespace {

TEST_F(Ship, TakesTheScenesStickAndFireButtonAndHidesTheMechOnlyControls) {
    // Spawned and renamed before the ship, which looks for its controls when it starts.
    Object* controls = Spawn("ControlsCanvas", {0, 0, 0});
    controls->SetName("ControlsCanvas");  // as the scene names its instance
    MakeShip();
    auto child = [&](const char* name) { return controls->transform().Find(name) ? &controls->transform().Find(name)->gameObject() : nullptr; };
    ASSERT_TRUE(child("MoveStick") && child("ShootButton"));
    EXPECT_EQ(ssm->moveStick.get(), child("MoveStick")->GetComponent<vorlan::UIButtons>());
    EXPECT_EQ(ssm->shootButtons.get(), child("ShootButton")->GetComponent<vorlan::UIButtons>());
    EXPECT_TRUE(child("MoveStick")->activeSelf());
    for (const char* gone : {"SpecialButton", "TraitButton", "SwitchButton"}) EXPECT_FALSE(child(gone)->activeSelf()) << gone;
    // Holding the on-screen fire button fires.
    ssm->shootButtons->held = true;
    Frames(2);
    EXPECT_EQ(Active("BulletPistol").size(), 1u);
}

}  // namespace
}  // namespace spacetest
