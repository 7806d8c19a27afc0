// The mechs' guns seen from the controls: fire held or released on scripted
// frames, the bullets that come out of the scene's pool at the muzzle, the
// ammunition counts and display, the switch and the fall-back to the pistol.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "common/BulletPooler.h"
#include "common/GVars.h"
#include "player/Bullet.h"
#include "player/BulletLaser.h"
#include "common/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/NormalState.h"
#include "platform/ui/CurvedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan::playertest {
namespace {

using engine::Key;

// The name does double duty: Pools hands it to LoadTemplate and also stores it in the pool item,
// and Fresh and Active later compare it with the names of the pooled objects. A misspelt entry
// therefore fails at loading, while a misspelt name passed to Fresh just finds nothing.
struct PoolEntry {
    const char* name;
    int amount;
};

// Tests that fire build the pool with StandardPools or Pools, call Arm for the mech, pick a gun,
// then press J and ask Fresh or Hold what came out. Fresh, Active and Hold read the pool pointer
// unchecked, so one of the pool helpers has to run before them. Tests that only look at counts or
// text go without a pool.
class GunsTest : public PlayerFixture {
protected:
    BulletPooler* pool = nullptr;
    engine::Object* muzzle = nullptr;

    // The trauma value is global and outlives a test, while the shake checks expect absolute
    // values such as 0.1. Without this reset, the shots of an earlier test would be added to them.
    void SetUp() override {
        PlayerFixture::SetUp();
        GVars::trauma = 0;
    }

    // The scene's pool with the game's own templates, none of them expanding,
    // so an exhausted item really is empty.
    void Pools(std::vector<PoolEntry> entries) {
        engine::Object* holder = world.CreateObject("BulletPooler");
        pool = holder->AddComponent<BulletPooler>();
        for (const PoolEntry& e : entries) {
            std::string err;
            BulletPoolItem item;
            item.objectToPool = {e.name, world.LoadTemplate(e.name, err)};
            // A fatal assertion inside a helper returns from the helper alone. When a template
            // fails to load, the later entries are not queued and the calling test still runs on.
            ASSERT_TRUE(item.objectToPool) << e.name << ": " << err;
            item.amountToPool = e.amount;
            pool->itemsToPool.push_back(item);
        }
    }
    void StandardPools() {
        // The amounts must outlast the longest hold, because an exhausted item skips shots and
        // would look like a slower gun. The SMG at 0.05 s fires about once every three frames, so
        // two seconds of fire take some 34 of the 60 BulletMG objects, which the machine gun uses
        // as well.
        Pools({{"BulletPistol", 20}, {"BulletMG", 60}, {"BulletSpread", 30}, {"BulletHoming", 10},
               {"BulletCannon", 6}, {"MuzzlePistol", 2}, {"MuzzleMG", 2}, {"MuzzleSpread", 2},
               {"MuzzleHoming", 2}, {"MuzzleCannon", 2}, {"CannonExplosion", 2}});
    }

    // A mech with a muzzle two units ahead of its centre.
    void Arm(VorlanSize size) {
        MakeMech(size);
        muzzle = world.CreateObject("Muzzle");
        // As a child the muzzle follows the mech, so tests read its world position when they need
        // it instead of keeping a constant. Passing false keeps the local values apart from the
        // world ones, and the next line sets them.
        muzzle->transform().SetParent(&mech->transform(), false);
        muzzle->transform().SetLocalPosition({2, 1, 0});
        mech->gunEnd = muzzle;
    }
    // The cast is unchecked, so this is valid only while the mech is in its NormalState. The
    // reference stays good after the temporary pointer is gone because currentState still owns the
    // object.
    NormalState& State() { return *std::static_pointer_cast<NormalState>(mech->currentState); }
    // Writes the gun in hand directly and leaves the two slots and the display alone; tests about
    // those go through ChangeGun or the switch key. Sizes other than Large take the second branch,
    // the Normal mech included.
    void UseGun(GunType g) {
        if (mech->myVorlanSize == VorlanSize::Large) mech->bCurrentGun = g;
        else mech->pCurrentGun = g;
    }

    // Pooled objects of `name` that are active now but were not after the
    // last call: what this frame fired or showed.
    std::vector<engine::Object*> Fresh(const std::string& name) {
        std::vector<engine::Object*> out;
        std::set<engine::Object*> now;
        for (auto& ref : pool->pooledObjects)
            if (engine::Object* o = ref.get(); o && o->name() == name && o->activeSelf()) {
                now.insert(o);
                if (!seen_[name].count(o)) out.push_back(o);
            }
        seen_[name] = now;
        return out;
    }
    int Active(const std::string& name) {
        int n = 0;
        // Unlike Fresh, this dereferences each entry without a null check, so it must not be
        // called once pooled objects have been destroyed.
        for (auto& ref : pool->pooledObjects) n += ref->name() == name && ref->activeSelf();
        return n;
    }
    // Holds fire for `frames` frames and returns the frames (0-based) on
    // which bullets of `name` appeared, one entry per bullet.
    std::vector<int> Hold(const std::string& name, int frames) {
        // Takes the baseline, so bullets still in flight from earlier shots are not counted as
        // fired on frame 0.
        Fresh(name);
        Key(Key::J, true);
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            Step();
            at.insert(at.end(), Fresh(name).size(), f);
        }
        // The release gets a frame of its own, whose bullets are not in the returned list. They
        // stay unseen until the next Fresh call, and the cannon test relies on that to catch the
        // shot fired on release.
        Key(Key::J, false);
        Step();
        return at;
    }

private:
    // Kept per name, so asking about muzzle flashes does not disturb the record of bullets. The
    // pointers serve only as identities and are not dereferenced.
    std::map<std::string, std::set<engine::Object*>> seen_;
};

// ---------------------------------------------------------------- rate

struct RateCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits and underscores, as GoogleTest demands.
    const char* what;
    VorlanSize size;
    GunType gun;
    const char* bullet;
    // Seconds between two shots, or between two volleys for a gun that fires several bullets at
    // once.
    float rate;
    int perShot;
};

class GunRate : public GunsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(GunRate, ShotsWhileHeldComeOneRateApart) {
    const RateCase& c = GetParam();
    StandardPools();
    Arm(c.size);
    UseGun(c.gun);
    const int frames = static_cast<int>(2.0f / kFrame);
    std::vector<int> at = Hold(c.bullet, frames);
    // Two volleys are the least that give a gap to measure, and the check also protects the
    // front() call below from an empty list.
    ASSERT_GE(at.size(), static_cast<size_t>(2 * c.perShot));
    EXPECT_EQ(at.front(), 0) << "the first press fires at once";
    std::vector<int> volleys;
    // Folds the bullet list into one frame number per volley: with three bullets a shot, 0, 0, 0,
    // 30, 30, 30 becomes 0, 30. The inner loop checks that each group shares one frame, so a
    // volley spread over several frames is caught here.
    for (size_t i = 0; i < at.size(); i += static_cast<size_t>(c.perShot)) {
        for (int k = 1; k < c.perShot; ++k) EXPECT_EQ(at[i + static_cast<size_t>(k)], at[i]) << "one volley";
        volleys.push_back(at[i]);
    }
    // The timer counts down in whole frames, so a gap is the rate rounded up
    // to frames, give or take the frame that float rounding may add.
    for (size_t i = 1; i < volleys.size(); ++i) {
        // With frames of 0.02 s, a rate of 0.05 s cannot be met exactly: two frames are too short,
        // so the gap is three frames or 0.06 s, inside the accepted 0.05 to 0.07. The small 1e-4
        // margin absorbs error from the multiplication.
        const float gap = static_cast<float>(volleys[i] - volleys[i - 1]) * kFrame;
        EXPECT_GE(gap, c.rate - 1e-4f) << "shot " << i;
        EXPECT_LE(gap, c.rate + kFrame + 1e-4f) << "shot " << i;
    }
    // ...and they keep coming for as long as fire is held.
    EXPECT_GE(volleys.size(), static_cast<size_t>(2.0f / (c.rate + kFrame)));
}

INSTANTIATE_TEST_SUITE_P(
    BothMechs, GunRate,
    ::testing::Values(RateCase{"BehemothPistol", VorlanSize::Large, GunType::Pistol, "BulletPistol", 0.6f, 1},
                      RateCase{"BehemothMachineGun", VorlanSize::Large, GunType::MachineGun, "BulletMG", 0.06f, 1},
                      RateCase{"PhoenixPistol", VorlanSize::Small, GunType::Pistol, "BulletPistol", 0.6f, 1},
                      RateCase{"PhoenixSpread", VorlanSize::Small, GunType::Spread, "BulletSpread", 0.6f, 3},
                      RateCase{"PhoenixHoming", VorlanSize::Small, GunType::Homing, "BulletHoming", 0.6f, 1},
                      RateCase{"PhoenixSMG", VorlanSize::Small, GunType::SMG, "BulletMG", 0.05f, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GunsTest, GunsWithoutFiringAndTheNormalMechFireNothing) {
    struct Case {
        VorlanSize size;
        GunType gun;
    };
    // The last case gives the small mech the machine gun, which does fire in the large mech's
    // hands: what matters is the pairing of mech and gun, not the gun alone.
    for (Case c : {Case{VorlanSize::Normal, GunType::Pistol}, Case{VorlanSize::Large, GunType::BR},
                   Case{VorlanSize::Small, GunType::Shotgun},
                   Case{VorlanSize::Small, GunType::MachineGun}}) {
        SCOPED_TRACE(static_cast<int>(c.size) * 100 + static_cast<int>(c.gun));
        StandardPools();
        Arm(c.size);
        UseGun(c.gun);
        // UseGun writes only the large and small mechs' fields, so the Normal mech needs its own
        // field set to really hold the gun under test.
        mech->fCurrentGun = c.gun;
        // The 40 frames last 0.8 s, longer than the pistol's 0.6 s rate. The list returned is
        // ignored because the loop below looks at the whole pool, flashes and explosions included.
        Hold("BulletPistol", 40);
        for (auto& ref : pool->pooledObjects) EXPECT_FALSE(ref->activeSelf()) << ref->name();
        EXPECT_EQ(GVars::trauma, 0);
        // Each round builds its own mech and pool over the fixture's pointers. Both old objects
        // are destroyed and one frame is run first, so the next round does not start with two
        // mechs answering the same key.
        world.Destroy(&mech->gameObject());
        world.Destroy(&pool->gameObject());
        Step();
    }
}

// ---------------------------------------------------------------- damage

struct DamageCase {
    const char* what;
    VorlanSize size;
    GunType gun;
    const char* key;  // the upgrade bought
    int level;
    // Set on the small mech too, where it must change nothing: PhoenixPistolIgnoresSpecial has a
    // factor of 2 and still expects 13.
    int mult;         // the Behemoth's special
    const char* bullet;
    // The upgrade is added first and the special multiplies the sum. The machine gun starts at 5
    // and gains 2 a level, so level 3 gives 5 + 6 = 11, and level 1 with the special gives (5 + 2)
    // * 2 = 14. The pistol starts at 10 and gains 3, so level 2 gives 16.
    int damage;
};

class GunDamage : public GunsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GunDamage, EachBulletCarriesTheRecordsDamagePlusItsUpgrades) {
    const DamageCase& c = GetParam();
    // Stored before Arm creates the mech, so the level is in place whenever the mech reads its
    // upgrades.
    engine::Prefs::SetInt(c.key, c.level);
    StandardPools();
    Arm(c.size);
    UseGun(c.gun);
    mech->behemothDamageMult = c.mult;
    Step();
    Fresh(c.bullet);
    Key(Key::J, true);
    Step();
    // The cannon needs a press and a release. Checking that the press alone yields nothing also
    // keeps the baseline right, so the shot list below holds just the bullet from the release.
    if (c.gun == GunType::Cannon) {  // fires on release
        EXPECT_TRUE(Fresh(c.bullet).empty());
        Key(Key::J, false);
        Step();
    }
    std::vector<engine::Object*> shot = Fresh(c.bullet);
    ASSERT_EQ(shot.size(), c.gun == GunType::Spread ? 3u : 1u);
    // Speed and spray are compared with the gun's own record, so retuning them does not break this
    // test. Damage is compared with the numbers in the table, so changing a record's damage or an
    // upgrade step means updating the cases.
    const Gun& record = mech->Record(c.gun);
    std::vector<float> angles;
    for (engine::Object* o : shot) {
        auto* b = o->GetComponent<Bullet>();
        EXPECT_EQ(b->damage, c.damage);
        EXPECT_FLOAT_EQ(b->speed, record.speed);
        EXPECT_FLOAT_EQ(b->spray, record.spray);
        EXPECT_EQ(b->homing, c.gun == GunType::Homing);
        EXPECT_EQ(b->bomb, c.gun == GunType::Cannon);
        angles.push_back(b->angle);
        const Vec3 at = muzzle->transform().position();
        // The position can be checked this tightly because the shot is examined in the frame it
        // appears; its impulse takes effect with the next physics step.
        EXPECT_NEAR(o->transform().position().x, at.x, 0.05f) << "placed at the muzzle";
        EXPECT_NEAR(o->transform().position().y, at.y, 0.05f);
    }
    // Fresh returns bullets in pool order, which need not be the order of their angles, so they
    // are sorted before the exact comparison.
    std::sort(angles.begin(), angles.end());
    if (c.gun == GunType::Spread) EXPECT_EQ(angles, (std::vector<float>{-1, 0, 1}));
    else EXPECT_EQ(angles, std::vector<float>{0});
}

INSTANTIATE_TEST_SUITE_P(
    BothMechs, GunDamage,
    ::testing::Values(
        DamageCase{"BehemothPistol", VorlanSize::Large, GunType::Pistol, "PistolDamage", 0, 1, "BulletPistol", 10},
        DamageCase{"BehemothPistolL2", VorlanSize::Large, GunType::Pistol, "PistolDamage", 2, 1, "BulletPistol", 16},
        DamageCase{"BehemothPistolSpecial", VorlanSize::Large, GunType::Pistol, "PistolDamage", 0, 2, "BulletPistol",
                   20},
        DamageCase{"PhoenixPistolIgnoresSpecial", VorlanSize::Small, GunType::Pistol, "PistolDamage", 1, 2,
                   "BulletPistol", 13},
        DamageCase{"MachineGunL3", VorlanSize::Large, GunType::MachineGun, "MachineGunDamage", 3, 1, "BulletMG", 11},
        DamageCase{"MachineGunL1Special", VorlanSize::Large, GunType::MachineGun, "MachineGunDamage", 1, 2,
                   "BulletMG", 14},
        DamageCase{"CannonL1", VorlanSize::Large, GunType::Cannon, "CannonDamage", 1, 1, "BulletCannon", 30},
        DamageCase{"CannonSpecial", VorlanSize::Large, GunType::Cannon, "CannonDamage", 0, 2, "BulletCannon", 40},
        DamageCase{"SpreadL2", VorlanSize::Small, GunType::Spread, "SpreadDamage", 2, 1, "BulletSpread", 14},
        DamageCase{"HomingL1", VorlanSize::Small, GunType::Homing, "HomingDamage", 1, 1, "BulletHoming", 11},
        DamageCase{"SMGL4", VorlanSize::Small, GunType::SMG, "SMGDamage", 4, 1, "BulletMG", 12},
        DamageCase{"SMGOtherUpgradeIgnored", VorlanSize::Small, GunType::SMG, "MachineGunDamage", 4, 1, "BulletMG",
                   4}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------- ammunition

TEST_F(GunsTest, LevelStartAmmunitionIsTheRecordPlusTheStepsBought) {
    struct Case {
        GunType gun;
        // The pistol row names its damage upgrade on purpose: level 4 of that must leave the
        // ammunition at 1000. The shotgun row at level 0 shows the plain record, 30.
        const char* key;
        int level;
        int bullets;
    };
    const Case cases[] = {{GunType::Pistol, "PistolDamage", 4, 1000},  {GunType::Cannon, "CannonBullets", 3, 16},
                          {GunType::MachineGun, "MachineGunBullets", 2, 260}, {GunType::Laser, "LaserBullets", 1, 25},
                          {GunType::BR, "BRBullets", 5, 60},               {GunType::Spread, "SpreadBullets", 1, 60},
                          {GunType::Homing, "HomingBullets", 2, 56},      {GunType::SMG, "SMGBullets", 1, 230},
                          {GunType::Stun, "StunBullets", 4, 13},          {GunType::Shotgun, "ShotgunBullets", 0, 30}};
    for (const Case& c : cases) engine::Prefs::SetInt(c.key, c.level);
    engine::Prefs::SetInt("HealthUpgrade", 2);
    // One mech is enough for the table because its arrays hold a count for each gun, including
    // those that only the small mech fires.
    Arm(VorlanSize::Large);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GunTypeName(c.gun)));
        // The arrays are indexed by the enum's value, so reordering GunType moves the counts along
        // with it.
        EXPECT_EQ(mech->bullets[static_cast<size_t>(c.gun)], c.bullets);
        EXPECT_EQ(mech->maxBullets[static_cast<size_t>(c.gun)], c.bullets);
    }
    EXPECT_EQ(mech->maxHealth, 1400);
}

TEST_F(GunsTest, AHugeStoredLevelCannotWrapTheAmmunitionNegative) {
    // An int ends at 2147483647, so at this level even a step of two rounds would overflow a plain
    // multiplication. The check asks only for a positive result and does not fix where the count
    // is capped.
    engine::Prefs::SetInt("MachineGunBullets", 2000000000);
    // The opposite end: a negative level would take away more than the record holds, and the count
    // has to stop at 0.
    engine::Prefs::SetInt("SMGBullets", -100);
    Arm(VorlanSize::Small);
    EXPECT_GT(mech->bullets[static_cast<size_t>(GunType::MachineGun)], 0);
    EXPECT_EQ(mech->bullets[static_cast<size_t>(GunType::SMG)], 0);
}

TEST_F(GunsTest, ARunningDryGunCountsDownToZeroThenFallsBackToThePistol) {
    struct Case {
        VorlanSize size;
        GunType gun;
        const char* bullet;
        // Counted in units of ammunition, not in bullets. The spread case has 2 units left with 3
        // bullets to a volley, so 6 bullets are expected.
        int shotsLeft;
        int perShot;
    };
    for (Case c : {Case{VorlanSize::Large, GunType::MachineGun, "BulletMG", 4, 1},
                   Case{VorlanSize::Small, GunType::SMG, "BulletMG", 3, 1},
                   Case{VorlanSize::Small, GunType::Homing, "BulletHoming", 2, 1},
                   Case{VorlanSize::Small, GunType::Spread, "BulletSpread", 2, 3}}) {
        SCOPED_TRACE(std::string(GunTypeName(c.gun)));
        StandardPools();
        Arm(c.size);
        engine::Object* textObject = world.CreateObject("BulletText");
        auto* text = textObject->AddComponent<engine::Text>();
        auto* bar = world.CreateObject("Yellow")->AddComponent<engine::Image>();
        auto* barParent = world.CreateObject("YellowParent")->AddComponent<engine::Image>();
        auto* name = world.CreateObject("GunName")->AddComponent<engine::CurvedText>();
        mech->bulletText = text;
        mech->yellow = bar;
        mech->yellowParent = barParent;
        mech->curvedText = name;
        const bool large = c.size == VorlanSize::Large;
        (large ? mech->bType2 : mech->pType2) = c.gun;
        // The gun is reached through slot 2 rather than UseGun because the test later checks that
        // this same slot has been turned over to the pistol.
        mech->ChangeGun();  // slot 2 holds the gun
        ASSERT_EQ(mech->CurrentGun(), c.gun);
        const size_t k = static_cast<size_t>(c.gun);
        // Only the current count is lowered and the maximum stays, so the bar must show a true
        // fraction instead of a full gauge.
        mech->bullets[k] = c.shotsLeft;
        Step();
        EXPECT_EQ(text->text, std::to_string(c.shotsLeft));
        EXPECT_FLOAT_EQ(bar->fillAmount, static_cast<float>(c.shotsLeft) / static_cast<float>(mech->maxBullets[k]));
        EXPECT_FLOAT_EQ(barParent->fillAmount, bar->fillAmount);

        // Three seconds leave room for two shots at 0.6 s plus the fall-back. Fire stays held
        // after the gun runs dry, but the pistol's bullets have another name and so do not add to
        // this count.
        std::vector<int> at = Hold(c.bullet, 150);
        EXPECT_EQ(at.size(), static_cast<size_t>(c.shotsLeft * c.perShot)) << "one unit per shot or volley";
        EXPECT_EQ(mech->bullets[k], 0) << "never below zero";
        EXPECT_EQ(mech->CurrentGun(), GunType::Pistol);
        EXPECT_EQ(large ? mech->bType2 : mech->pType2, GunType::Pistol) << "the dry gun's slot now holds the pistol";
        // The pistol shows an infinity sign and a full bar in place of its stored number, which
        // stays at 1000 however often it fires.
        EXPECT_EQ(text->text, "\u221E");
        EXPECT_FLOAT_EQ(bar->fillAmount, 1);
        EXPECT_EQ(name->text, "Pistol");
        EXPECT_FALSE(Hold("BulletPistol", 40).empty()) << "and the pistol fires on";
        EXPECT_EQ(mech->bullets[static_cast<size_t>(GunType::Pistol)], 1000) << "the pistol never runs out";
        world.Destroy(&mech->gameObject());
        world.Destroy(&pool->gameObject());
        Step();
    }
}

TEST_F(GunsTest, AnEmptyPoolSkipsTheShotsCostSoundAndShakeButNotTheFlash) {
    // Flash templates are pooled but the machine gun's bullet is not, which separates what depends
    // on getting a bullet from what does not.
    Pools({{"BulletPistol", 1}, {"MuzzleMG", 1}, {"MuzzlePistol", 1}});  // no BulletMG at all
    Arm(VorlanSize::Large);
    UseGun(GunType::MachineGun);
    const int before = mech->bullets[static_cast<size_t>(GunType::MachineGun)];
    Fresh("MuzzleMG");
    Key(Key::J, true);
    Step();
    EXPECT_EQ(Fresh("MuzzleMG").size(), 1u) << "the flash is still tried";
    // With a rate of 0.06 s these frames cover several more attempts, so a cost or a shake charged
    // on a failed shot would show up.
    Step(10);
    EXPECT_EQ(mech->bullets[static_cast<size_t>(GunType::MachineGun)], before);
    EXPECT_EQ(GVars::trauma, 0);
    Key(Key::J, false);
    Step();

    UseGun(GunType::Pistol);
    // In 1.6 s the pistol comes due about three times, at 0, 0.6 and 1.2 s, but only one bullet
    // exists. Trauma must then be 0.1 and not 0.3.
    std::vector<int> at = Hold("BulletPistol", 80);
    EXPECT_EQ(at.size(), 1u) << "the one pooled pistol bullet is still in flight";
    EXPECT_NEAR(GVars::trauma, 0.1f, 1e-5f) << "only the shot that flew shook";
}

TEST_F(GunsTest, ShotsShakeTheScreenAndFlashAtTheMuzzle) {
    StandardPools();
    Arm(VorlanSize::Large);
    Fresh("MuzzlePistol");
    Key(Key::J, true);
    Step();
    EXPECT_NEAR(GVars::trauma, 0.1f, 1e-5f);
    std::vector<engine::Object*> flash = Fresh("MuzzlePistol");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_NEAR(flash[0]->transform().position().x, muzzle->transform().position().x, 1e-4f);
    Step(10);
    EXPECT_EQ(Active("MuzzlePistol"), 0) << "the flash went back to its pool";
    // Brings the hold to 36 frames or 0.72 s, past the second shot at 0.6 s and well short of the
    // third at 1.2 s, hence exactly 0.2.
    Step(25);
    EXPECT_NEAR(GVars::trauma, 0.2f, 1e-5f) << "the pistol adds 0.1 per shot";
    Key(Key::J, false);
    Step();

    // Starting from 0.05 tells the two kinds of shake apart. Adding 0.1 for each of two or more
    // shots would end at 0.25 or higher, whereas raising to a floor of 0.1 stops there.
    GVars::trauma = 0.05f;
    UseGun(GunType::MachineGun);
    EXPECT_GE(Hold("BulletMG", 50).size(), 2u);
    EXPECT_NEAR(GVars::trauma, 0.1f, 1e-5f) << "the machine gun raises it to 0.1, no further";
}

// ---------------------------------------------------------------- cannon

TEST_F(GunsTest, TheCannonFiresOncePerReleaseAndHoldingOnlyCharges) {
    StandardPools();
    Arm(VorlanSize::Large);
    engine::Object* glow = world.CreateObject("GunEndCircle");
    glow->SetActive(false);
    mech->gunEndCircle = glow;
    UseGun(GunType::Cannon);
    const size_t k = static_cast<size_t>(GunType::Cannon);
    const int start = mech->bullets[k];

    // Hold's list ends before the key is let go, so it must be empty even though the release
    // inside Hold fires. The Fresh call that follows picks up that one bullet.
    EXPECT_TRUE(Hold("BulletCannon", 60).empty()) << "holding does not fire";
    std::vector<engine::Object*> shot = Fresh("BulletCannon");
    ASSERT_EQ(shot.size(), 1u) << "the release fired once";
    EXPECT_TRUE(shot[0]->GetComponent<Bullet>()->bomb);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(mech->bullets[k], start - 1);
    EXPECT_NEAR(GVars::trauma, 0.3f, 1e-5f);

    // Quick taps, each one frame long: the fire rate does not hold them back.
    for (int i = 0; i < 3; ++i) {
        Key(Key::J, true);
        Step();
        EXPECT_TRUE(glow->activeSelf()) << "held: the charge glows";
        Key(Key::J, false);
        Step();
        EXPECT_EQ(Fresh("BulletCannon").size(), 1u) << "tap " << i;
    }
    EXPECT_EQ(mech->bullets[k], start - 4);
}

// ---------------------------------------------------------------- switch

TEST_F(GunsTest, TheSwitchKeyTradesSlotsAndRedrawsTheGunDisplay) {
    struct Case {
        VorlanSize size;
        GunType slot2;
    };
    for (Case c : {Case{VorlanSize::Large, GunType::MachineGun}, Case{VorlanSize::Small, GunType::Spread}}) {
        SCOPED_TRACE(static_cast<int>(c.size));
        StandardPools();
        Arm(c.size);
        const bool large = c.size == VorlanSize::Large;
        (large ? mech->bType2 : mech->pType2) = c.slot2;
        auto* bg1 = world.CreateObject("BG1")->AddComponent<engine::Image>();
        auto* bg2 = world.CreateObject("BG2")->AddComponent<engine::Image>();
        auto* name = world.CreateObject("GunName")->AddComponent<engine::CurvedText>();
        auto* bar = world.CreateObject("Yellow")->AddComponent<engine::Image>();
        mech->gunTypeBG1 = bg1;
        mech->gunTypeBG2 = bg2;
        mech->curvedText = name;
        mech->yellow = bar;
        mech->gunImages.clear();
        mech->gunColors.clear();
        // Icon name and red value are both derived from the gun's index, so each displayed item
        // shows which gun it was drawn for.
        for (int i = 0; i < kGunTypeCount; ++i) {
            mech->gunImages.push_back("Icon" + std::to_string(i));
            mech->gunColors.push_back({static_cast<float>(i) / 10, 0, 0, 1});
        }
        const std::string pistolIcon = "Icon0", otherIcon = "Icon" + std::to_string(static_cast<int>(c.slot2));

        // The two strings are held by reference, which works because pistolIcon and otherIcon
        // outlive the loop over these entries.
        struct Expect {
            GunType current;
            bool switched;
            const std::string& bg1;
            const std::string& bg2;
        };
        // Three presses go to slot 2, back to the pistol and to slot 2 again, proving that the
        // trade is reversible. Ending on slot 2 matters: the firing check after the loop expects
        // that gun in hand.
        for (Expect e : {Expect{c.slot2, true, otherIcon, pistolIcon}, Expect{GunType::Pistol, false, pistolIcon, otherIcon},
                         Expect{c.slot2, true, otherIcon, pistolIcon}}) {
            Key(Key::X, true);
            Step();
            Key(Key::X, false);
            Step(3);  // a held key switches once
            EXPECT_EQ(mech->CurrentGun(), e.current);
            EXPECT_EQ(mech->switchedGun, e.switched);
            EXPECT_EQ(bg1->sprite, e.bg1);
            EXPECT_EQ(bg2->sprite, e.bg2);
            EXPECT_EQ(name->text, std::string(GunTypeName(e.current)));
            EXPECT_FLOAT_EQ(bar->color.r, static_cast<float>(static_cast<int>(e.current)) / 10);
        }
        // The gun in hand is the one that fires.
        const char* bullet = c.slot2 == GunType::Spread ? "BulletSpread" : "BulletMG";
        EXPECT_FALSE(Hold(bullet, 3).empty());
        world.Destroy(&mech->gameObject());
        world.Destroy(&pool->gameObject());
        Step();
    }
}

TEST_F(GunsTest, ARefillShowsAmmoPlusAsTheGunName) {
    Arm(VorlanSize::Small);
    auto* name = world.CreateObject("GunName")->AddComponent<engine::CurvedText>();
    engine::Object* button = world.CreateObject("SwitchButton");
    engine::Object* label = world.CreateObject("Label");
    // The mech is given only the button, so its text has to be reached through this child object.
    label->transform().SetParent(&button->transform(), false);
    auto* buttonName = label->AddComponent<engine::CurvedText>();
    mech->curvedText = name;
    mech->switchButton = button;
    mech->CurvedTextOverride();
    EXPECT_EQ(name->text, "Ammo +");
    EXPECT_EQ(buttonName->text, "Ammo +");
    mech->switchButton = nullptr;
    mech->curvedText = nullptr;
    mech->CurvedTextOverride();  // nothing to write to: no harm
}

// ---------------------------------------------------------------- muzzle speed

// Every gun's bullet must leave fast enough to read as a shot: what the
// player sees is the record's speed on the template's body.
TEST_F(GunsTest, EveryBulletLeavesTheMuzzleAtItsGunsSpeed) {
    struct Case {
        VorlanSize size;
        GunType gun;
        const char* bullet;
        // Written out as numbers instead of read from the record, so a change to either the
        // record's speed or the template's body shows up as a wrong velocity.
        float metresPerSecond;
    };
    for (Case c : {Case{VorlanSize::Large, GunType::Pistol, "BulletPistol", 20},
                   Case{VorlanSize::Large, GunType::MachineGun, "BulletMG", 23.33f},
                   Case{VorlanSize::Small, GunType::SMG, "BulletMG", 20},
                   Case{VorlanSize::Small, GunType::Spread, "BulletSpread", 20},
                   Case{VorlanSize::Small, GunType::Homing, "BulletHoming", 18.67f}}) {
        SCOPED_TRACE(GunTypeName(c.gun));
        StandardPools();
        Arm(c.size);
        UseGun(c.gun);
        Fresh(c.bullet);
        Key(Key::J, true);
        Step();
        std::vector<engine::Object*> shots = Fresh(c.bullet);
        ASSERT_FALSE(shots.empty());
        Step();  // the impulse lands with the next physics step
        // Only the length of the velocity is compared, so the three bullets of a spread volley
        // pass or fail alike whatever their angles.
        for (engine::Object* shot : shots)
            EXPECT_NEAR(shot->GetComponent<engine::Rigidbody2D>()->velocity().Length(), c.metresPerSecond, 0.05f);
        Key(Key::J, false);
        Step();
        world.Destroy(&mech->gameObject());
        world.Destroy(&pool->gameObject());
        Step();
    }
}

// ---------------------------------------------------------------- laser

// A Behemoth with the beam objects its template carries: a line, and the
// damage object (kinematic trigger) as the line's next sibling; the scene's
// spark pool; enemies floating along and off the beam's path.
class LaserTest : public GunsTest {
protected:
    BulletLaser* beam = nullptr;
    engine::LineRenderer* line = nullptr;
    ObjectPooler* sparks = nullptr;

    // Extends Arm with the beam's parts and leaves the laser in hand with a known number of
    // rounds. It ends with one frame, so a test can add its enemies, step once and press fire.
    void Rig(int rounds) {
        StandardPools();
        std::string err;
        ObjectPoolItem spark;
        spark.objectToPool = {"BulletHit", world.LoadTemplate("BulletHit", err)};
        ASSERT_TRUE(spark.objectToPool) << err;
        spark.amountToPool = 8;
        // Sparks live in a second, separate pooler on the bullet pool's object, so Fresh and
        // Active do not see them; ActiveSparks counts them instead.
        sparks = pool->gameObject().AddComponent<ObjectPooler>();
        sparks->itemsToPool.push_back(spark);
        Arm(VorlanSize::Large);
        engine::Object* holder = world.CreateObject("Laser", &mech->transform());
        line = world.CreateObject("BeamLine", &holder->transform())->AddComponent<engine::LineRenderer>();
        // Point 0 is the muzzle, point 2 the beam's end and point 1 the middle between them, which
        // is how the tests read them.
        line->SetPositionCount(3);
        line->SetEnabled(false);
        // Must be created right after the line under the same holder, since that order makes it
        // the line's next sibling. Do not put another child in between.
        engine::Object* b = world.CreateObject("Beam", &holder->transform());
        b->SetLayer(engine::Layers::NameToLayer("Player"));
        b->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        b->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        beam = b->AddComponent<BulletLaser>();
        b->SetActive(false);
        mech->behemothLaser = b;
        mech->lineRenderer = line;
        // The state keeps a line pointer of its own and already exists once Arm has run, so
        // setting the mech's field alone would leave it without the line.
        State().lr = line;
        UseGun(GunType::Laser);
        mech->bullets[static_cast<int>(GunType::Laser)] = rounds;
        mech->maxBullets[static_cast<int>(GunType::Laser)] = rounds;
        Step();
    }
    // The large default lets a target take many ticks without dying. Callers run a frame after
    // creating it and before they read its health or open fire.
    EnemyHealth* Enemy(Vec2 at, int health = 100000) {
        engine::Object* o = world.CreateObject("Target");
        o->SetLayer(engine::Layers::NameToLayer("Enemy"));
        o->transform().SetPosition({at.x, at.y, 0});
        o->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        auto* h = o->AddComponent<EnemyHealth>();
        h->maxHealth = health;
        h->flashRed = false;
        return h;
    }
    // Can be negative: the beam takes two rounds at a time, and an odd count ends at -1.
    int Rounds() const { return mech->bullets[static_cast<int>(GunType::Laser)]; }
    int ActiveSparks() const {
        int n = 0;
        for (auto& ref : sparks->pooledObjects) n += ref->activeSelf();
        return n;
    }
};

TEST_F(LaserTest, TheBeamHurtsWhatIsAlongItTenTimesASecondAndEndsAtTheFirstWall) {
    Rig(1000);
    const Vec3 muzzleAt = muzzle->transform().position();
    EnemyHealth* near = Enemy({muzzleAt.x + 6, muzzleAt.y});
    // Sits 0.3 off the beam's axis, but its box reaches 0.5 either way, so the beam still crosses
    // it. The one placed 4 units up begins at 3.5 and stays clear.
    EnemyHealth* far = Enemy({muzzleAt.x + 16, muzzleAt.y + 0.3f});
    EnemyHealth* above = Enemy({muzzleAt.x + 10, muzzleAt.y + 4});
    Box("Wall", "Floor", {muzzleAt.x + 22, muzzleAt.y}, {1, 8});
    EnemyHealth* behindWall = Enemy({muzzleAt.x + 26, muzzleAt.y});
    Step();
    const int full = near->health;

    Key(Key::J, true);
    Step();
    ASSERT_TRUE(beam->gameObject().activeSelf());
    EXPECT_TRUE(line->enabled());
    EXPECT_NEAR(line->GetPosition(0).x, muzzleAt.x, 1e-3f);
    // The wall is 1 wide and centred 22 units out, so its near face is at 21.5 and the beam's
    // middle point at 10.75.
    EXPECT_NEAR(line->GetPosition(2).x, muzzleAt.x + 21.5f, 1e-3f) << "the beam stops at the wall's face";
    EXPECT_NEAR(line->GetPosition(1).x, muzzleAt.x + 10.75f, 1e-3f);
    EXPECT_GE(GVars::trauma, 0.1f);
    Step(49);  // one second of beam in all
    // The division drops any remainder and the next check multiplies back, so damage that is not a
    // whole number of ticks is caught: a loss of 410 gives 10 ticks, and 400 does not match.
    const int ticks = (full - near->health) / 40;
    EXPECT_EQ(full - near->health, 40 * ticks) << "40 a tick with no upgrades";
    // Ten ticks are due in a second; one either way allows for where the first and last fall among
    // the frames.
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 11);
    EXPECT_EQ(far->health, near->health) << "everything along the beam takes the same";
    EXPECT_EQ(above->health, full);
    EXPECT_EQ(behindWall->health, full) << "the wall stops the beam";
    EXPECT_EQ(1000 - Rounds(), 2 * ticks) << "two rounds a tick";
    EXPECT_GT(ActiveSparks(), 0);

    Key(Key::J, false);
    Step(2);
    const int after = near->health;
    EXPECT_FALSE(beam->gameObject().activeSelf());
    EXPECT_FALSE(line->enabled());
    // At ten ticks a second these 0.4 s would have cost about 160 health had the beam still been
    // burning.
    Step(20);
    EXPECT_EQ(near->health, after) << "released, the beam is gone";
}

// The muzzle is two units in front of the body: an enemy pressed against the
// mech stands short of it and must burn all the same.
TEST_F(LaserTest, TheBeamBurnsAnEnemyBetweenTheBodyAndTheMuzzle) {
    Rig(1000);
    const Vec3 muzzleAt = muzzle->transform().position();
    // With a box 0.5 wide centred 0.4 short of the muzzle, the enemy spans 0.65 to 0.15 units
    // before it. A beam that hurts only from the muzzle onward would miss it entirely.
    EnemyHealth* pressed = Enemy({muzzleAt.x - 0.4f, muzzleAt.y});
    pressed->GetComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    EnemyHealth* behind = Enemy({Pos().x - 3, muzzleAt.y});
    Step();
    const int full = pressed->health;
    Key(Key::J, true);
    Step(30);
    EXPECT_LT(pressed->health, full);
    EXPECT_EQ(behind->health, full) << "nothing behind the mech burns";
    EXPECT_NEAR(line->GetPosition(0).x, muzzleAt.x, 1e-3f) << "the beam is still drawn from the muzzle";
}

TEST_F(LaserTest, ARunningDryBeamDrainsInTwosToMinusOneThenHandsOverToThePistol) {
    Rig(5);
    const Vec3 muzzleAt = muzzle->transform().position();
    EnemyHealth* target = Enemy({muzzleAt.x + 5, muzzleAt.y});
    Step();
    Key(Key::J, true);
    Step(40);
    // A tick needs a positive count, not two full rounds: 5 goes to 3, 3 to 1, and the last single
    // round still fires and leaves -1. Three ticks of 40 make the 120 damage checked next.
    EXPECT_EQ(Rounds(), -1) << "5, 3, 1 fire; each tick costs two";
    EXPECT_EQ(target->health, 100000 - 3 * 40);
    EXPECT_EQ(mech->bCurrentGun, GunType::Pistol);
    EXPECT_FALSE(beam->gameObject().activeSelf());
    EXPECT_FALSE(line->enabled());
    Key(Key::J, false);
    Step();
}

// Crates, turrets, doors and training targets stand still on static or
// kinematic bodies, or on none: the beam burns them like any walker.
TEST_F(LaserTest, EveryKindOfEnemyColliderBurnsWhateverItsBody) {
    enum class Body { Dynamic, Kinematic, Static, None };
    enum class Shape { Box, Circle, Capsule, Polygon, Edge };
    struct Case {
        const char* name;
        Body body;
        Shape shape;
        bool trigger;
    };
    const Case cases[] = {
        {"dynamic box", Body::Dynamic, Shape::Box, false},
        {"kinematic box", Body::Kinematic, Shape::Box, false},
        {"static box", Body::Static, Shape::Box, false},
        {"box with no body", Body::None, Shape::Box, false},
        {"circle with no body", Body::None, Shape::Circle, false},
        {"kinematic capsule", Body::Kinematic, Shape::Capsule, false},
        {"static polygon", Body::Static, Shape::Polygon, false},
        {"edge with no body", Body::None, Shape::Edge, false},
        {"trigger box with no body", Body::None, Shape::Box, true},
        {"kinematic trigger circle", Body::Kinematic, Shape::Circle, true},
    };
    Rig(100000);
    const Vec3 muzzleAt = muzzle->transform().position();
    std::vector<EnemyHealth*> targets;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::Object* o = world.CreateObject(c.name);
        o->SetLayer(engine::Layers::NameToLayer("Enemy"));
        // Targets stand in a row from 3 to 16.5 units out, each centred on the beam's height. The
        // later ones are reached only if the beam passes through the earlier ones.
        o->transform().SetPosition({muzzleAt.x + 3 + 1.5f * static_cast<float>(i), muzzleAt.y, 0});
        // The None cases get no body component at all, which is different from a static one: the
        // collider is alone on its object.
        if (c.body != Body::None) {
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->gravityScale = 0;
            rb->bodyType = c.body == Body::Dynamic     ? engine::RigidbodyType2D::Dynamic
                           : c.body == Body::Kinematic ? engine::RigidbodyType2D::Kinematic
                                                       : engine::RigidbodyType2D::Static;
        }
        engine::Collider2D* col = nullptr;
        switch (c.shape) {
            case Shape::Box: col = o->AddComponent<engine::BoxCollider2D>(); break;
            case Shape::Circle: col = o->AddComponent<engine::CircleCollider2D>(); break;
            case Shape::Capsule: col = o->AddComponent<engine::CapsuleCollider2D>(); break;
            case Shape::Polygon: {
                auto* poly = o->AddComponent<engine::PolygonCollider2D>();
                poly->points = {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0, 0.5f}};
                col = poly;
                break;
            }
            case Shape::Edge: {
                auto* edge = o->AddComponent<engine::EdgeCollider2D>();
                // A vertical line across the beam's path. An edge has no area, so it has to be
                // crossed to be hit.
                edge->points = {{0, -0.5f}, {0, 0.5f}};
                col = edge;
                break;
            }
        }
        col->isTrigger = c.trigger;
        auto* h = o->AddComponent<EnemyHealth>();
        h->maxHealth = 100000;
        h->flashRed = false;
        targets.push_back(h);
    }
    Step();
    Key(Key::J, true);
    Step(25);
    for (size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int taken = 100000 - targets[i]->health;
        // About five ticks fall in half a second and four are demanded, leaving one for timing.
        // The remainder check then makes sure that each target took whole ticks of 40.
        EXPECT_GE(taken, 4 * 40) << "half a second of beam";
        EXPECT_EQ(taken % 40, 0);
    }
    Key(Key::J, false);
    Step();
}

struct LaserDamageCase {
    int level;
    int mult;
    // The record gives 20 and each level adds 1; a tick deals twice that sum, times the special.
    // Level 3 gives 2 * 23 = 46, and level 5 with the special gives 2 * 25 * 2 = 100.
    int perTick;
};

class LaserDamage : public LaserTest, public ::testing::WithParamInterface<LaserDamageCase> {};

TEST_P(LaserDamage, EachTickDealsTwiceTheRecordPlusItsUpgradeTimesTheSpecial) {
    const LaserDamageCase& c = GetParam();
    // Has to come before Rig, which creates the mech through Arm. The special is a plain field on
    // the mech and so can only be set afterwards.
    engine::Prefs::SetInt("LaserDamage", c.level);
    Rig(1000);
    mech->behemothDamageMult = c.mult;
    const Vec3 muzzleAt = muzzle->transform().position();
    EnemyHealth* target = Enemy({muzzleAt.x + 5, muzzleAt.y});
    Step();
    Key(Key::J, true);
    // Three frames last 0.06 s, less than the tenth of a second between ticks, so the loss
    // measured is that of the first tick alone.
    Step(3);
    EXPECT_EQ(100000 - target->health, c.perTick) << "one tick so far";
    Key(Key::J, false);
    Step();
}

INSTANTIATE_TEST_SUITE_P(Levels, LaserDamage,
                         ::testing::Values(LaserDamageCase{0, 1, 40}, LaserDamageCase{3, 1, 46},
                                           LaserDamageCase{0, 2, 80}, LaserDamageCase{5, 2, 100}));

}  // namespace
}  // namespace vorlan::playertest
