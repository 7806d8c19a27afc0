// Enemy spawners with the game's own enemy templates: which mech each one
// makes its enemy for, the release when the spawner comes into view (further
// out from the view's centre, on the ground below when asked, a turret
// already unfolded unless asked), one release per arming, the re-arming a
// continue does, a spawner with nothing to make, and the level-design tally.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FightWorld.h"
#include "enemies/EnemySpawner.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace enemytest {
namespace {

using vorlan::EnemySpawner;
using vorlan::EnemySpawnerDebug;
using AppearOn = EnemySpawner::AppearOn;

class Spawners : public FightWorldBase {
protected:
    // Static because the link stub captures nothing. A test may change it before the first frame
    // to try another mech.
    static inline int mechSize = 2;
    void SetUp() override {
        FightWorldBase::SetUp();
        // The base set-up comes first, and then both the world and the vector art are pointed at
        // the game's assets. The templates and the marker art used below depend on these roots.
        world.SetAssetRoot(VORLAN_ASSETS);
        VectorArt::SetAssetRoot(VORLAN_ASSETS);
        mechSize = 2;
        vorlan::WalkerLink::mechSize = [] { return mechSize; };
        MakeMech({-100, 0, 0});  // far behind, so nothing it does matters here
    }
    void TearDown() override {
        vorlan::WalkerLink::mechSize = nullptr;
        FightWorldBase::TearDown();
    }
    // Builds a spawner but runs no frame, so a test can still change its options before it starts.
    // The enemy does not exist until the test has stepped the world. A null name leaves the prefab
    // empty on purpose.
    EnemySpawner* Spawner(const char* enemy, Vec3 at, AppearOn on = AppearOn::Both, Transform* parent = nullptr) {
        Object* o = world.CreateObject("Spawner", parent);
        o->transform().SetPosition(at);
        o->AddComponent<ShapeRenderer>()->SetArt("Turrets", "spawnerMarker");
        auto* s = o->AddComponent<EnemySpawner>();
        if (enemy) {
            std::string err;
            s->enemyPrefab = {enemy, world.LoadTemplate(enemy, err)};
            EXPECT_TRUE(s->enemyPrefab) << err;
        }
        s->myAppearOn = on;
        return s;
    }
    void LookAt(float x, float y = 0) { camera->transform().SetPosition({x, y, -10}); }
    // Returns the spawner's first child, which works because these spawners have no children of
    // their own. Null means that no enemy was made.
    static Object* Made(EnemySpawner& s) {
        auto& kids = s.transform().children();
        return kids.empty() ? nullptr : &kids.front()->gameObject();
    }
};

struct SetCase {
    AppearOn on;
    int size;  // VorlanSize: Small 0, Normal 1, Large 2
    bool made;
};
// Gives the test framework readable text for a failing case in place of raw bytes.
void PrintTo(const SetCase& c, std::ostream* os) { *os << static_cast<int>(c.on) << " for size " << c.size; }
class SpawnerSets : public Spawners, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SpawnerSets, MakesItsEnemyOnlyForTheMechItIsMeantFor) {
    mechSize = GetParam().size;
    EnemySpawner* s = Spawner("Mortar", {40, 0, 0}, GetParam().on);
    Frames(2);
    Object* e = Made(*s);
    if (!GetParam().made) {
        // Both the child and the spawner's reference must be empty, so no hidden enemy is left
        // waiting for a mech it is not meant for.
        EXPECT_FALSE(e);
        EXPECT_FALSE(s->enemy.get());
        return;
    }
    ASSERT_TRUE(e);
    EXPECT_EQ(s->enemy.get(), e);
    EXPECT_FALSE(e->activeSelf()) << "hidden until released";
    EXPECT_NEAR(e->transform().position().x, 40, 1e-4f);
}

// Covers the three settings against the three sizes. BehemothOnly accepts size 2 alone,
// PhoenixOnly accepts 0 and 1, and Both accepts all three.
INSTANTIATE_TEST_SUITE_P(, SpawnerSets,
                         ::testing::Values(SetCase{AppearOn::Both, 0, true}, SetCase{AppearOn::Both, 1, true},
                                           SetCase{AppearOn::Both, 2, true}, SetCase{AppearOn::BehemothOnly, 0, false},
                                           SetCase{AppearOn::BehemothOnly, 1, false},
                                           SetCase{AppearOn::BehemothOnly, 2, true},
                                           SetCase{AppearOn::PhoenixOnly, 0, true},
                                           SetCase{AppearOn::PhoenixOnly, 1, true},
                                           SetCase{AppearOn::PhoenixOnly, 2, false}));

TEST_F(Spawners, ReleasesWhenItComesIntoViewFurtherOutFromTheCentreAndOncePerArming) {
    EnemySpawner* s = Spawner("Mortar", {40, 3, 0});
    Frames(5);
    Object* e = Made(*s);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->activeSelf());
    // The camera moves to (34, 0), which brings the spawner at (40, 3) into view.
    LookAt(34);
    Frames(1);
    ASSERT_TRUE(e->activeSelf()) << "released as the spawner came into view";
    // The push points from the view's centre to the spawner: (40 - 34, 3 - 0) = (6, 3), scaled to
    // kOffset, or about 0.89 of it across and 0.45 up.
    const Vec3 d = Vec3{6, 3, 0}.Normalized() * EnemySpawner::kOffset;
    EXPECT_NEAR(e->transform().position().x, 40 + d.x, 1e-3f);
    EXPECT_NEAR(e->transform().position().y, 3 + d.y, 1e-3f);
    EXPECT_EQ(e->transform().parent(), &s->transform()) << "it stays under its spawner";
    // The spawner drops its reference on release, and this empty reference is its disarmed state.
    // The enemy lives on as its child.
    EXPECT_FALSE(s->enemy.get());

    // The enemy is moved off its release point, so a second release, which would place it again,
    // could not go unnoticed.
    e->transform().SetPosition({41, 3, 0});
    LookAt(-20);
    Frames(2);
    LookAt(34);
    Frames(2);
    EXPECT_NEAR(e->transform().position().x, 41, 1e-4f) << "seen again, it releases nothing";

    // What a continue does to a living spawned enemy.
    LookAt(-20);
    Frames(2);
    // The enemy is put back on its spawner and hidden before the message, the same state it was in
    // before its first release.
    e->transform().SetPosition(s->transform().position());
    e->SetActive(false);
    s->gameObject().SendMessage("EnemyReturned", Value(e));
    EXPECT_EQ(s->enemy.get(), e) << "armed again";
    LookAt(34);
    Frames(1);
    EXPECT_TRUE(e->activeSelf()) << "and released again";
    // The same offset from the same camera position shows that the second release went through the
    // whole placement again, starting from the spawner.
    EXPECT_NEAR(e->transform().position().x, 40 + d.x, 1e-3f);
}

TEST_F(Spawners, WithoutTheOffsetTheEnemyAppearsOnTheSpawner) {
    EnemySpawner* s = Spawner("Mortar", {40, 3, 0});
    s->spawnWithOffset = false;
    Frames(2);
    LookAt(34);
    Frames(1);
    Object* e = Made(*s);
    ASSERT_TRUE(e && e->activeSelf());
    EXPECT_NEAR(e->transform().position().x, 40, 1e-4f);
    EXPECT_NEAR(e->transform().position().y, 3, 1e-4f);
}

struct GroundCase {
    const char* name;
    bool floorBelow;
};
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }
class SpawnerGround : public Spawners, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(SpawnerGround, GroundMePutsTheEnemyOnTheFloorBelowOrLeavesItWhereItAppeared) {
    if (GetParam().floorBelow) Block({42, -6}, {10, 2});  // top at y = -5
    EnemySpawner* s = Spawner("Mortar", {40, 2, 0});
    s->groundMe = true;
    s->floorMask = FloorMask();
    // With the outward push off, any change of position must come from the grounding.
    s->spawnWithOffset = false;
    Frames(2);
    LookAt(34);
    Frames(1);
    Object* e = Made(*s);
    ASSERT_TRUE(e && e->activeSelf());
    EXPECT_NEAR(e->transform().position().x, 40, 1e-3f);
    // The enemy's origin lands on the floor's top itself, 7 units below the spawner, with no
    // allowance for its height. With no floor under it, it keeps the spawner's y of 2.
    EXPECT_NEAR(e->transform().position().y, GetParam().floorBelow ? -5.0f : 2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(, SpawnerGround,
                         ::testing::Values(GroundCase{"FloorBelow", true}, GroundCase{"NothingBelow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnfoldCase {
    bool turretAnim;
};
class SpawnerUnfold : public Spawners, public ::testing::WithParamInterface<UnfoldCase> {};

TEST_P(SpawnerUnfold, ATurretShowsUpUnfoldedUnlessItsAnimationIsWanted) {
    EnemySpawner* s = Spawner("CeilingTurret", {40, 4, 0});
    s->turretAnim = GetParam().turretAnim;
    // Keeps the turret at the spawner, so the two cases differ in the animation setting alone.
    s->spawnWithOffset = false;
    Frames(2);
    LookAt(34);
    Frames(2);
    Object* e = Made(*s);
    ASSERT_TRUE(e && e->activeSelf());
    auto* anim = e->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    Transform* arm = e->transform().Find("Arm");
    ASSERT_TRUE(arm);
    // The animator is left running only when the unfolding is wanted. Otherwise it is off and the
    // arm must already stand at full scale.
    EXPECT_EQ(anim->enabled(), GetParam().turretAnim);
    if (GetParam().turretAnim) {
        // Two frames (a few hundredths of a second) after the release the arm is still less than
        // half out, so this check depends on being made early.
        EXPECT_LT(arm->localScale().y, 0.5f) << "the strut unfolds";
    } else {
        EXPECT_NEAR(arm->localScale().y, 1, 1e-4f) << "already out";
    }
}

INSTANTIATE_TEST_SUITE_P(, SpawnerUnfold, ::testing::Values(UnfoldCase{false}, UnfoldCase{true}));

TEST_F(Spawners, ASpawnerWithNothingToMakeSaysSoOnceAndStaysEmpty) {
    // Must exist before the spawners start, since the complaint is logged while they do.
    engine::LogCapture log;
    EnemySpawner* empty = Spawner(nullptr, {40, 0, 0});
    empty->gameObject().SetName("EmptySpawner");
    EnemySpawner* other = Spawner("Mortar", {44, 0, 0});
    Frames(2);
    // From x = 36 both spawners, at 40 and 44, are in view, so the empty one gets its chance to
    // release as well.
    LookAt(36);
    Frames(3);
    int lines = 0;
    // Each search begins one character past the last match, so every occurrence in the captured
    // text is counted, not just the first.
    for (size_t at = log.Text().find("no enemy"); at != std::string::npos; at = log.Text().find("no enemy", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << log.Text();
    EXPECT_TRUE(log.Contains("\"EmptySpawner\"")) << log.Text();
    EXPECT_FALSE(Made(*empty));
    Object* e = Made(*other);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->activeSelf()) << "its neighbour works as ever";
}

TEST_F(Spawners, DebugTallyCountsTheSpawnersBelowItByMech) {
    Object* root = world.CreateObject("Spawners");
    root->AddComponent<EnemySpawnerDebug>();
    // The spawners hang under the tally's object, because it counts those below it.
    Spawner("Mortar", {40, 0, 0}, AppearOn::Both, &root->transform());
    Spawner("FloorTurret", {50, 0, 0}, AppearOn::BehemothOnly, &root->transform());
    Spawner("FlyingTurret", {60, 0, 0}, AppearOn::PhoenixOnly, &root->transform());
    Spawner("Kamikaze", {70, 0, 0}, AppearOn::Both, &root->transform());
    Frames(10);
    auto* tally = root->GetComponent<EnemySpawnerDebug>();
    EXPECT_EQ(tally->enemySpawners.size(), 4u);
    // Mortar and Kamikaze are the two meant for both mechs. With one for each single mech, the
    // counts add up to the four spawners.
    EXPECT_EQ(tally->both, 2);
    EXPECT_EQ(tally->behemothOnly, 1);
    EXPECT_EQ(tally->phoenixOnly, 1);
    // The names come out in alphabetical order and not in the order of creation: Mortar was made
    // first and is listed last.
    EXPECT_EQ(tally->enemyType, (std::vector<std::string>{"FloorTurret", "FlyingTurret", "Kamikaze", "Mortar"}));
}

}  // namespace
}  // namespace enemytest
