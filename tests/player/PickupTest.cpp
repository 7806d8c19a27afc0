// Pickups as a player meets them, built from their templates and touched by
// the mech through physics: gun pickups refill or swap the gun in hand and
// burst in the gun's colour; health and hover pickups wait a second, fly to
// the mech and heal it or top up its fuel. Frames are 0.02 s.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "common/StoredKeys.h"
#include "enemies/EGunDropperAI.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/CurvedText.h"
#include "player/GunPickUp.h"
#include "player/MoveToPlayer.h"

namespace vorlan::playertest {
namespace {

using engine::Color;
using engine::Object;

// Steps a small physics world, lets a pickup built from its template touch the mech, and reads the
// result off the mech's fields, the pickup's components and the objects left in the world. Where a
// test builds its own mech, Mech() comes before Make(), because Pos(), Teleport() and Bursts() go
// through the fixture's mech and body pointers. Fields set on a pickup between Make() and the next
// Step() are in place for its first frame. Timing is checked by counting frames from the touch, so
// an extra Step() shifts every later check in that test.
constexpr float kGround = 0.58f;  // a gun pickup's centre lying on the floor

// One colour per GunType, all different, so a wrong index shows.
std::vector<Color> TestColors() {
    // Entry i belongs to the kind with value i and only its red differs: kind 3 gets red 0.3. The
    // list covers every kind, so indexing it with I() stays in range.
    std::vector<Color> c;
    for (int i = 0; i < kGunTypeCount; ++i) c.push_back(Color{0.1f * static_cast<float>(i), 0.5f, 1, 1});
    return c;
}

// Turns a kind into the index shared by bullets, maxBullets and the colour list.
size_t I(GunType g) { return static_cast<size_t>(g); }

class PickupTest : public PlayerFixture {
protected:
    // The text the mech writes gun names and the refill note into; null until Mech() has run.
    engine::CurvedText* gunName = nullptr;

    // The base runs first because it makes the world current and loads the settings. The enemy
    // pool is static, so what an earlier test left in it would carry over into this one.
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);
        EnemyHealth::Pool.clear();
    }

    void Mech(VorlanSize size) {
        // The colours go in through the dress callback, which runs before the controller's first
        // frame; MakeMech then settles the mech for 50 frames, and the text is attached after
        // that.
        MakeMech(size, [](Object& o) { o.GetComponent<VorlanControl>()->gunColors = TestColors(); });
        gunName = world.CreateObject("GunName")->AddComponent<engine::CurvedText>();
        mech->curvedText = gunName;
    }

    // A template that does not load fails the test but does not stop it: the caller gets null and
    // has to check before using it.
    Object* Make(const char* name, Vec3 at) {
        std::string err;
        auto t = world.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        return world.Instantiate(*t, at, engine::Quat::Identity());
    }

    // Matches the full name, and an instance carries "(Clone)" after its template's name. The
    // comparison adds 0 or 1 for each object.
    int Count(const std::string& name) const {
        int n = 0;
        world.ForEachObject([&](Object& o) { n += o.name() == name; });
        return n;
    }

    // Looks at the mech's direct children alone, so a burst left loose in the world is not counted
    // and the size checks also prove where it hangs.
    std::vector<Object*> Bursts() const {
        std::vector<Object*> out;
        for (engine::Transform* ch : mech->transform().children())
            if (ch->gameObject().name() == "PickupBurst(Clone)") out.push_back(&ch->gameObject());
        return out;
    }

    // A second Player collider on the mech, level with its capsule.
    void SecondCollider() {
        // The box spans 1 either side of the mech's origin in height, inside the small capsule's
        // -2 to 1, so whatever reaches the box reaches both colliders of the same body.
        auto* box = mech->gameObject().AddComponent<engine::BoxCollider2D>();
        box->size = {1, 2};
    }
};

// ---------------------------------------------------------------- gun pickups

struct GunCase {
    const char* name;
    VorlanSize size;
    GunType slot1, slot2;
    // True when slot two is in hand, so current has to equal slot2 in those rows and slot1 in the
    // others.
    bool switched;
    GunType current;
    int currentLeft;  // rounds left of the gun in hand
    GunType given;    // the kind the pickup gives this size
    // When given and current are the same kind, this is written over currentLeft, so the two
    // numbers must agree, as in the 5 and 5 of SmallActiveSlotRefills.
    int givenLeft;    // rounds left of that kind before the touch
    // after
    GunType slot1After, slot2After, currentAfter;
    // True where the kind sits in the slot not in hand: the text then turns to "Ammo +" instead of
    // staying on the gun's name.
    bool ammoPlus;
    int currentAfterCount;  // -1: the maximum of the given kind
    // Name of the vector art part the pickup's bullet sprite must show for the given kind.
    const char* icon;
};
// Found by GoogleTest through the argument's namespace; without it a failure would print the
// struct as raw bytes.
void PrintTo(const GunCase& c, std::ostream* os) { *os << c.name; }

class GunPickups : public PickupTest, public ::testing::WithParamInterface<GunCase> {};

// Runs in three stages: the untouched pickup's look, the state right after the touch, and the
// delayed note and removal. Each size keeps its slots in fields of its own, so the pointers below
// let one body check all of them.
TEST_P(GunPickups, ShowTheirKindAndRefillOrSwapTheGunInHand) {
    const GunCase& c = GetParam();
    Mech(c.size);
    GunType* s1 = c.size == VorlanSize::Large ? &mech->bType : &mech->pType;
    GunType* s2 = c.size == VorlanSize::Large ? &mech->bType2 : &mech->pType2;
    GunType* cur = c.size == VorlanSize::Large ? &mech->bCurrentGun : &mech->pCurrentGun;
    if (c.size == VorlanSize::Normal) {
        s1 = &mech->fType;
        s2 = &mech->fType2;
        cur = &mech->fCurrentGun;
    }
    *s1 = c.slot1;
    *s2 = c.slot2;
    *cur = c.current;
    mech->switchedGun = c.switched;
    // The order matters when both kinds are the same, since the second line wins.
    mech->bullets[I(c.current)] = c.currentLeft;
    mech->bullets[I(c.given)] = c.givenLeft;
    // A full copy, so that the kinds the pickup has no business with can be compared one by one
    // afterwards.
    const auto before = mech->bullets;

    // Six units away is out of the mech's reach, so the first frame sets up the pickup's look
    // without a touch.
    Object* p = Make("GunPickUp", Pos() + Vec3{6, 0, 0});
    ASSERT_TRUE(p);
    auto* gp = p->GetComponent<GunPickUp>();
    (c.size == VorlanSize::Large ? gp->bGunType : gp->pGunType) = c.given;
    Step();
    auto* crate = gp->mySprite.get();
    auto* icon = gp->bulletSprite.get();
    ASSERT_TRUE(crate && icon);
    const Color look = c.size == VorlanSize::Normal ? Color::White() : TestColors()[I(c.given)];
    EXPECT_EQ(crate->color, look) << "tinted in the gun's colour";
    EXPECT_EQ(icon->part, c.icon);

    // The mech goes to the pickup, at the mech's own height; the next frame's physics then reports
    // the touch.
    Teleport({p->transform().position().x, Pos().y});
    Step();
    EXPECT_EQ(*s1, c.slot1After);
    EXPECT_EQ(*s2, c.slot2After);
    EXPECT_EQ(*cur, c.currentAfter);
    if (c.size != VorlanSize::Normal) {
        EXPECT_EQ(mech->bullets[I(c.given)], mech->maxBullets[I(c.given)]) << "the kind is full";
        // With -1 the gun in hand must be full as well: in SmallInactiveSlotRefills both Spread,
        // from 5, and Homing, from 3, end at a maximum. maxBullets is read at the given kind for
        // both, so such a row needs equal maxima.
        const int want = c.currentAfterCount < 0 ? mech->maxBullets[I(c.given)] : c.currentAfterCount;
        EXPECT_EQ(mech->bullets[I(c.currentAfter)], want);
        for (int k = 0; k < kGunTypeCount; ++k)
            if (k != static_cast<int>(c.given) && k != static_cast<int>(c.currentAfter)) {
                EXPECT_EQ(mech->bullets[static_cast<size_t>(k)], before[static_cast<size_t>(k)]) << "kind " << k;
            }
        EXPECT_EQ(gunName->text, GunTypeName(c.currentAfter));
    } else {
        EXPECT_EQ(mech->bullets, before) << "a normal-size mech gets nothing";
    }
    // The pickup is hidden and cannot be touched again, but the object still exists here, so p and
    // its parts may still be read.
    EXPECT_FALSE(p->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(crate->enabled());
    EXPECT_FALSE(icon->enabled());
    std::vector<engine::Renderer*> shown;
    p->GetComponentsInChildren(shown);
    for (engine::Renderer* r : shown) EXPECT_FALSE(r->enabled()) << r->gameObject().name() << " still shows";
    const std::vector<Object*> bursts = Bursts();
    // Must stop the test on failure, because the lines below index the first burst.
    ASSERT_EQ(bursts.size(), 1u) << "the effect rides on the mech";
    EXPECT_LT(Vec3::Distance(bursts[0]->transform().position(), Pos()), 1e-3f) << "at the mech";
    auto* glow = bursts[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(glow->particleCount(), 1);
    // At normal size the crate stays white, yet the burst still takes the colour of the pGunType
    // kind.
    const Color tint = c.size == VorlanSize::Normal ? TestColors()[I(gp->pGunType)] : TestColors()[I(c.given)];
    EXPECT_EQ(glow->startColor, tint);

    Step(3);  // the refill note comes 0.05 s later
    if (c.size != VorlanSize::Normal) {
        EXPECT_EQ(gunName->text, c.ammoPlus ? "Ammo +" : GunTypeName(c.currentAfter));
    }
    // Together with the touch frame and the three above this makes 52 frames, or 1.04 s. From here
    // on p, gp, crate and icon point to a removed object and must not be used.
    Step(48);
    EXPECT_EQ(Count("GunPickUp(Clone)"), 0) << "gone a second after the touch";
    EXPECT_TRUE(Bursts().empty());
}

using G = GunType;
// The last argument turns each row's name into the test's name, so names must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GunPickups,
    ::testing::Values(
        // The Phoenix: every refill also sets the gun in hand to the kind's maximum.
        GunCase{"SmallInactiveSlotRefills", VorlanSize::Small, G::Homing, G::Spread, false, G::Homing, 3, G::Spread, 5,
                G::Homing, G::Spread, G::Homing, true, -1, "spread"},
        GunCase{"SmallInactiveSlotWhenSwitched", VorlanSize::Small, G::Spread, G::SMG, true, G::SMG, 9, G::Spread, 1,
                G::Spread, G::SMG, G::SMG, true, -1, "spread"},
        GunCase{"SmallActiveSlotRefills", VorlanSize::Small, G::Spread, G::Pistol, false, G::Spread, 5, G::Spread, 5,
                G::Spread, G::Pistol, G::Spread, false, -1, "spread"},
        GunCase{"SmallNewKindReplacesTheActiveSlot", VorlanSize::Small, G::Homing, G::Spread, false, G::Homing, 7,
                G::SMG, 0, G::SMG, G::Spread, G::SMG, false, -1, "smg"},
        GunCase{"SmallNewKindInSlotTwo", VorlanSize::Small, G::Pistol, G::Spread, true, G::Spread, 4, G::Homing, 2,
                G::Pistol, G::Homing, G::Homing, false, -1, "homing"},
        // The Behemoth: only the picked-up kind changes its counter.
        GunCase{"LargeInactiveSlotRefills", VorlanSize::Large, G::Pistol, G::MachineGun, false, G::Pistol, 1000,
                G::MachineGun, 10, G::Pistol, G::MachineGun, G::Pistol, true, 1000, "machineGun"},
        GunCase{"LargeActiveSlotRefills", VorlanSize::Large, G::Cannon, G::Pistol, false, G::Cannon, 2, G::Cannon, 2,
                G::Cannon, G::Pistol, G::Cannon, false, -1, "cannon"},
        GunCase{"LargeNewKindReplacesTheActiveSlot", VorlanSize::Large, G::MachineGun, G::Cannon, false,
                G::MachineGun, 30, G::Laser, 1, G::Laser, G::Cannon, G::Laser, false, -1, "laser"},
        GunCase{"NormalSizeUsesItUpWithoutAGun", VorlanSize::Normal, G::Pistol, G::MachineGun, false, G::Pistol, 1000,
                G::Pistol, 1000, G::Pistol, G::MachineGun, G::Pistol, false, 1000, "gun"}),
    [](const auto& info) { return std::string(info.param.name); });

// SMG takes slot one from Homing. Homing's 7 rounds stay in its counter, but three switches go
// Spread, SMG, Spread and do not bring it back.
TEST_F(PickupTest, TheReplacedKindKeepsItsCountButSwitchingNoLongerReachesIt) {
    Mech(VorlanSize::Small);
    mech->pType = GunType::Homing;
    mech->pCurrentGun = GunType::Homing;
    mech->pType2 = GunType::Spread;
    mech->bullets[I(GunType::Homing)] = 7;
    Object* p = Make("GunPickUp", Pos());
    p->GetComponent<GunPickUp>()->pGunType = GunType::SMG;
    Step(2);
    ASSERT_EQ(mech->pCurrentGun, GunType::SMG);
    EXPECT_EQ(mech->bullets[I(GunType::Homing)], 7);
    for (GunType expected : {GunType::Spread, GunType::SMG, GunType::Spread}) {
        mech->ChangeGun();
        EXPECT_EQ(mech->pCurrentGun, expected);
    }
}

// The burst count is the real check here: a second refill of a full gun would leave the same
// number of rounds.
TEST_F(PickupTest, TwoMechCollidersInOneStepTakeAGunPickupOnce) {
    Mech(VorlanSize::Large);
    SecondCollider();
    Make("GunPickUp", Pos());
    Step();
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(mech->bullets[I(GunType::MachineGun)], mech->maxBullets[I(GunType::MachineGun)])
        << "the template's kind for a large mech";
}

TEST_F(PickupTest, TheArenaGunDropperShotDownDropsAPickupTheMechCollects) {
    // The scene brings its own mech, so the fixture's mech and body stay null and Pos(),
    // Teleport() and Bursts() cannot be used in this test.
    ASSERT_TRUE(world.LoadSceneNow("FightTest"));
    Step(10);
    VorlanControl* m = VorlanControl::_instance;
    ASSERT_TRUE(m);
    ASSERT_EQ(m->myVorlanSize, VorlanSize::Large);
    Object* d = world.Find("Gun Dropper");
    ASSERT_TRUE(d);
    auto* ai = d->GetComponent<EGunDropperAI>();
    Object* pickup = ai->gunPickUpObject.get();
    ASSERT_TRUE(pickup);
    EXPECT_FALSE(pickup->activeSelf()) << "carried, it waits";
    d->GetComponent<EnemyHealth>()->ApplyDamage(1);
    ASSERT_TRUE(pickup->activeSelf());
    // Three seconds for the dropped pickup to fall and come to rest; with the floor's top at -2
    // its centre should settle near -1.42.
    Step(150);
    const Vec3 rest = pickup->transform().position();
    EXPECT_NEAR(rest.y, -2 + kGround, 0.1f) << "it lies on the arena's floor";
    auto* gp = pickup->GetComponent<GunPickUp>();
    const size_t mg = I(GunType::MachineGun);
    EXPECT_EQ(gp->bGunType, GunType::MachineGun) << "the template's kind for a large mech";
    ASSERT_LT(mg, m->gunColors.size());
    EXPECT_EQ(gp->mySprite->color, m->gunColors[mg]);

    m->bullets[mg] = 3;
    auto* mechBody = m->GetComponent<engine::Rigidbody2D>();
    // Does by hand what Teleport() does for the fixture's own body, and wakes the body so that it
    // notices the pickup.
    mechBody->SetPosition({rest.x - 0.5f, rest.y + 1.6f});
    mechBody->WakeUp();
    Step(2);
    EXPECT_EQ(m->bullets[mg], m->maxBullets[mg]);
    EXPECT_FALSE(gp->mySprite->enabled()) << "taken";
}

// ---------------------------------------------------------------- health and hover pickups

struct HealCase {
    const char* name;
    VorlanSize size;
    // Set before the mech is built; a heal of 60 then counts as 120, so 500 becomes 620.
    bool hardMode;
    float start;
    float expected;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class Heals : public PickupTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Heals, ThroughTheMechsOwnDamage) {
    const HealCase& c = GetParam();
    if (c.hardMode) keys::HardMode.Set(1);
    Mech(c.size);
    mech->health = c.start;
    // Placed on the mech, it is touched in its first frame and heals without waiting for the
    // flight.
    Object* p = Make("HealthPickUp", Pos());
    auto* h = p->GetComponent<MoveToPlayer>();
    h->healthUp = 60;
    Step();
    EXPECT_FLOAT_EQ(mech->health, c.expected);
    EXPECT_NEAR(p->transform().position().x, 10000, 1) << "parked out of the level";
    // With the touch frame this is frame 75, exactly 1.5 s, and the pickup is still on; two frames
    // later it must be off. It is switched off rather than destroyed, so p stays readable.
    Step(74);
    EXPECT_TRUE(p->activeSelf());
    Step(2);
    EXPECT_FALSE(p->activeSelf()) << "off 1.5 s after the touch";
}

INSTANTIATE_TEST_SUITE_P(Cases, Heals,
                         ::testing::Values(HealCase{"Normal", VorlanSize::Small, false, 500, 560},
                                           HealCase{"HardModeDoubles", VorlanSize::Small, true, 500, 620},
                                           HealCase{"Behemoth", VorlanSize::Large, false, 500, 560},
                                           // Above the maximum for the step only: the frame's refresh clamps it.
                                           HealCase{"NeverAboveTheMaximum", VorlanSize::Small, false, 990, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pickup starts to the right of the mech, so its x falls as it comes and each recorded step is
// positive.
TEST_F(PickupTest, HealthPickupWaitsASecondThenFliesToTheMechFasterAndFaster) {
    Mech(VorlanSize::Small);
    mech->health = 400;
    Object* p = Make("HealthPickUp", Pos() + Vec3{12, 1, 0});
    const float startX = p->transform().position().x;
    // 45 frames are 0.9 s, inside the wait; the six after the checks bring it to 1.02 s.
    Step(45);
    EXPECT_NEAR(p->transform().position().x, startX, 1e-3f) << "only physics in the first second";
    EXPECT_LT(p->transform().position().y, Pos().y + 1) << "it fell";
    EXPECT_FLOAT_EQ(mech->health, 400);
    Step(6);  // past the first second
    std::vector<float> steps;
    float x = p->transform().position().x;
    // Stops at the heal, since the touched pickup is moved far out of the level and its x says
    // nothing more about the flight.
    for (int i = 0; i < 10 && mech->health == 400; ++i) {
        Step();
        steps.push_back(x - p->transform().position().x);
        x = p->transform().position().x;
    }
    ASSERT_GE(steps.size(), 4u);
    // Leaves out the last step, which may be the frame of the touch and so hold the jump to the
    // parking place.
    for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]) << "speeds up, step " << i;
    for (int i = 0; i < 100 && mech->health == 400; ++i) Step();
    EXPECT_GT(mech->health, 400) << "it reached the mech";
}

// Pooled for crates to throw: shown again after a flight, it falls again
// under physics for its first second instead of hanging where it was put.
TEST_F(PickupTest, HealthPickupShownAgainFallsAgain) {
    Mech(VorlanSize::Small);
    Object* p = Make("HealthPickUp", Pos() + Vec3{12, 1, 0});
    // The mech is 12 away, well beyond this reach of 3.
    p->GetComponent<MoveToPlayer>()->followRange = 3;  // it must not come to the mech here
    Step(60);  // past its first second: the flight has the body now
    p->SetActive(false);
    p->transform().SetPosition(Pos() + Vec3{12, 4, 0});
    // The body is moved along with the transform so that both start from the same height when
    // physics resumes.
    if (auto* body = p->GetComponent<engine::Rigidbody2D>()) body->SetPosition({Pos().x + 12, Pos().y + 4});
    p->SetActive(true);
    const float startY = p->transform().position().y;
    // 0.6 s, still inside the new first second, so the drop has to come from physics and not from
    // the flight.
    Step(30);
    EXPECT_LT(p->transform().position().y, startY - 0.5f) << "it falls";
}

TEST_F(PickupTest, HealthPickupWithAReachWaitsForTheMech) {
    Mech(VorlanSize::Small);
    Object* p = Make("HealthPickUp", Pos() + Vec3{12, 0, 0});
    p->GetComponent<MoveToPlayer>()->followRange = 6;
    Step(150);
    const float x = p->transform().position().x;
    EXPECT_NEAR(x, Pos().x + 12, 0.1f) << "too far: it stays";
    // Leaves 5 between them, inside the reach of 6, where 12 was outside it.
    Teleport({Pos().x + 7, Pos().y});
    Step(10);
    EXPECT_LT(p->transform().position().x, x - 0.1f) << "near enough: it comes";
}

TEST_F(PickupTest, HoverPickupTopsUpTheFuel) {
    Mech(VorlanSize::Small);
    mech->hoverTimer = 0.2f;
    Make("HoverPickUp", Pos());
    // The grounded refill gives 0.5 * 0.02 = 0.01 in this frame, which the tolerance of 0.02 below
    // takes in.
    Step();
    // The grounded refill adds 0.5 a second on top.
    EXPECT_NEAR(mech->hoverTimer, 0.2f + 0.5f, 0.02f);
}

// Two pickups and two colliders make four possible touches; counting each would give 740 instead
// of 500 + 60 + 60 = 620.
TEST_F(PickupTest, PickupsTakenTogetherPlayOneSoundAndHealEachOnce) {
    Mech(VorlanSize::Small);
    SecondCollider();
    mech->health = 500;
    Object* a = Make("HealthPickUp", Pos());
    Object* b = Make("HealthPickUp", Pos() + Vec3{0.3f, 0, 0});
    a->GetComponent<MoveToPlayer>()->healthUp = 60;
    b->GetComponent<MoveToPlayer>()->healthUp = 60;
    Step();
    EXPECT_FLOAT_EQ(mech->health, 620) << "each heals once, whatever touches it";
    ASSERT_EQ(Count("HEALTH"), 1);
    Object* sound = world.Find("HEALTH");
    auto* src = sound->GetComponent<engine::AudioSource>();
    EXPECT_EQ(src->clip, a->GetComponent<engine::AudioSource>()->clip);
    EXPECT_FLOAT_EQ(src->volume, 0.44f);
    // 200 frames after the touch, exactly 4 s, the sound object is still there; two more and it is
    // gone.
    Step(199);
    EXPECT_EQ(Count("HEALTH"), 1);
    Step(2);
    EXPECT_EQ(Count("HEALTH"), 0) << "gone after 4 s";
}

}  // namespace
}  // namespace vorlan::playertest
