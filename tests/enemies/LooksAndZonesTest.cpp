// Every enemy template wears the look of the planet its scene is on (and
// keeps it through a hit's red flash), and the camera focus zones that hold
// the camera on an arena while the mech stands inside, and let go of it for
// good with their barriers when the fight is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FightWorld.h"
#include "enemies/CameraFocus.h"
#include "enemies/EnemyApplyMaterial.h"
#include "enemies/IsVisible.h"

namespace enemytest {
namespace {

namespace fs = std::filesystem;
using vorlan::CameraFocus;
using vorlan::EnemyApplyMaterial;
using vorlan::IsVisible;

// Searches the node's own components first, then its children recursively, and stops at the first
// match. A missing "components" or "children" key reads as an empty array, so leaf nodes need no
// special case.
bool HasHealth(const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "EnemyHealth") return true;
    for (const auto& c : o.value("children", nlohmann::json::array()))
        if (HasHealth(c)) return true;
    return false;
}

// The templates of everything tagged "Enemy" that can be damaged.
std::vector<std::string> EnemyTemplates() {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(fs::path(VORLAN_ASSETS) / "templates")) {
        std::ifstream in(f.path());
        // With exceptions turned off, a file that is not valid JSON gives a discarded value. That
        // value is not an object, so the check below skips it instead of ending the run.
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object() && j.value("tag", "") == "Enemy" && HasHealth(j)) out.push_back(f.path().stem().string());
    }
    // A directory iterator promises no order. Sorting keeps the sequence of templates the same
    // between machines.
    std::sort(out.begin(), out.end());
    return out;
}

// Pairs a scene name with the member of EnemyApplyMaterial that should supply the look there, so
// one test body can read a different field for each planet.
struct Planet {
    const char* scene;
    std::string EnemyApplyMaterial::*material;  // null: the look stays the art's own
};
// The test framework finds this by argument-dependent lookup and prints the scene name in failures
// instead of raw bytes.
void PrintTo(const Planet& p, std::ostream* os) { *os << p.scene; }

class PlanetLooks : public FightWorldBase, public ::testing::WithParamInterface<Planet> {
protected:
    void SetUp() override {
        FightWorldBase::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        VectorArt::SetAssetRoot(VORLAN_ASSETS);
        // The scene holds nothing but a name, which is what picks the look, so it has to be loaded
        // before an enemy is spawned. If loading fails, the fatal assertion also keeps the test
        // body from running.
        ASSERT_TRUE(world.LoadSceneFromText(std::string(R"({"name": ")") + GetParam().scene + R"(", "objects": []})",
                                            "planet.json"));
        MakeMech({-40, 0, 0});
    }
};

TEST_P(PlanetLooks, EveryEnemyWearsItsPlanetsLookAndFlashesBackToIt) {
    const auto names = EnemyTemplates();
    // Without this floor, an empty or misplaced template folder would let the loop below pass
    // without checking an enemy.
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Object* e = Spawn(name.c_str(), {0, 30, 0});
        ASSERT_TRUE(e);
        auto* looks = e->GetComponent<EnemyApplyMaterial>();
        ASSERT_TRUE(looks) << "no planet looks";
        // A set drops duplicates, so two planets sharing a material name would leave fewer than
        // four entries.
        const std::set<std::string> four{looks->caranMaterial, looks->voexMaterial, looks->lavaMaterial,
                                         looks->spaceMaterial};
        EXPECT_EQ(four.size(), 4u) << "four different looks";
        std::vector<ShapeRenderer*> rends;
        e->GetComponentsInChildren(rends, true);
        ASSERT_FALSE(rends.empty());
        for (ShapeRenderer* r : rends) r->artPart();  // the looks live in the rig's art
        for (const std::string& m : four) {
            auto shared = Material::FindShared(m);
            EXPECT_TRUE(shared && shared->HasColor("_Color")) << m << " is not a material of the art";
        }
        const std::string want = GetParam().material ? looks->*GetParam().material : "";
        for (ShapeRenderer* r : rends) {
            // With no planet material expected, the check can only be negative: the material's
            // name must not contain the scene's name.
            if (want.empty()) EXPECT_EQ(r->sharedMaterial().name().find(GetParam().scene), std::string::npos);
            else EXPECT_EQ(r->sharedMaterial().name(), want);
        }
        Frames(1);
        auto* h = e->GetComponent<EnemyHealth>();
        // HasHealth also accepts a template whose health sits on a child, while this looks at the
        // root alone. Such enemies, and those without a main renderer, have their look checked but
        // not their flash.
        if (!h || !h->rend) {
            e->SetActive(false);
            continue;
        }
        const Color own = rends.front()->sharedMaterial().GetColor("_Color");
        // A hit of zero takes no health, so even the weakest enemy lives through the flash and can
        // be compared afterwards.
        h->ApplyDamage(0);
        Frames(10);
        ExpectColor(h->rend->activeMaterial().GetColor("_Color"), own);
        // The enemies are spawned at the same point, so each one is put away before the next
        // arrives.
        e->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(, PlanetLooks,
                         ::testing::Values(Planet{"Caran", &EnemyApplyMaterial::caranMaterial},
                                           Planet{"Voex", &EnemyApplyMaterial::voexMaterial},
                                           Planet{"LavaLevel", &EnemyApplyMaterial::lavaMaterial},
                                           Planet{"Space Scene", &EnemyApplyMaterial::spaceMaterial},
                                           Planet{"TrainingRoom", nullptr}),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "Space Scene" becomes
                             // "SpaceScene".
                             std::string n = info.param.scene;
                             std::erase(n, ' ');
                             return n;
                         });

// ---------------------------------------------------------------- camera focus zones

struct ZoneCase {
    const char* name;
    bool stickToMe, chooseZDist;
    // Acts as a switch: 0 leaves the camera's z distance alone, and 1 makes the zone write its own
    // zDist when the mech leaves.
    float newZDist;
    bool stuck;          // while the mech is inside
    float stickyWanted;  // the camera's sticky distance inside
    float zAfter;        // the camera's z distance once the mech has left
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

// Builds one arena, one camera and a weightless mech. The trigger is 12 wide around x = 30, so it
// covers 24 to 36, and the walls, 1 wide at 23.5 and 36.5, stand flush against its edges. A test
// moves the mech in and out with Put.
class FocusZones : public FightWorldBase, public ::testing::WithParamInterface<ZoneCase> {
protected:
    CameraFocus* focus = nullptr;
    IsVisible* zone = nullptr;
    Rigidbody2D* body = nullptr;
    std::vector<Object*> walls;

    void SetUp() override {
        FightWorldBase::SetUp();
        focus = world.CreateObject("CameraRig")->AddComponent<CameraFocus>();
        focus->stickyDistance = -15;
        focus->zDistance = -15;
        Object* z = world.CreateObject("Arena");
        z->transform().SetPosition({30, 0, 0});
        auto* box = z->AddComponent<BoxCollider2D>();
        box->size = {12, 8};
        box->isTrigger = true;
        zone = z->AddComponent<IsVisible>();
        for (float x : {-6.5f, 6.5f}) {
            Object* w = Block({30 + x, 0}, {1, 8});
            // The walls become children of the arena, which is how the zone can reach them when it
            // takes its barriers down.
            w->transform().SetParent(&z->transform(), true);
            walls.push_back(w);
        }
        MakeMech({0, 0, 0});
        body = mech->AddComponent<Rigidbody2D>();
        // Without gravity the mech stays at the height where Put places it and cannot fall out of
        // the trigger.
        body->gravityScale = 0;
        mech->AddComponent<BoxCollider2D>()->size = {1, 2};
    }
    // Moves the body straight to x, past the walls, and then runs three frames so that the trigger
    // can report the change.
    void Put(float x) {
        body->SetPosition({x, 0});
        Frames(3);
    }
};

TEST_P(FocusZones, HoldsTheCameraOnTheArenaWhileTheMechIsInsideAndLetsGoWhenItLeaves) {
    const ZoneCase& c = GetParam();
    zone->stickToMe = c.stickToMe;
    zone->chooseZDist = c.chooseZDist;
    // This distance should reach the camera only when both stickToMe and chooseZDist are set. The
    // camera starts at -15, so -22 shows that it was applied.
    zone->chooseZValue = -22;
    zone->newZDist = c.newZDist;
    zone->zDist = -11;
    Frames(2);
    EXPECT_EQ(zone->cam.get(), focus) << "it finds the camera itself";
    EXPECT_FALSE(focus->objectOfInterest.get());
    Put(28);
    EXPECT_EQ(focus->objectOfInterest.get(), &zone->gameObject());
    EXPECT_EQ(focus->stuck, c.stuck);
    EXPECT_FLOAT_EQ(focus->stickyDistance, c.stickyWanted);
    // The z distance must not change while the mech is inside, even in the case that sets a new
    // one on leaving.
    EXPECT_FLOAT_EQ(focus->zDistance, -15);
    Put(0);
    EXPECT_FALSE(focus->objectOfInterest.get());
    EXPECT_FALSE(focus->stuck);
    EXPECT_FLOAT_EQ(focus->zDistance, c.zAfter);
}

// In the last case the sticky distance goes from -15 to -22 inside, and the z distance from -15 to
// -11 after leaving. The fourth case asks for a distance without sticking and must see no change.
INSTANTIATE_TEST_SUITE_P(
    , FocusZones,
    ::testing::Values(ZoneCase{"FocusOnly", false, false, 0, false, -15, -15},
                      ZoneCase{"Stuck", true, false, 0, true, -15, -15},
                      ZoneCase{"StuckAtItsOwnDistance", true, true, 0, true, -22, -15},
                      ZoneCase{"DistanceWithoutStickingIsIgnored", false, true, 0, false, -15, -15},
                      ZoneCase{"NewDistanceOnLeaving", true, true, 1, true, -22, -11}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture but has no parameter, so it must not call GetParam.
TEST_F(FocusZones, UnTriggerReleasesTheCameraForGoodAndTakesTheBarriersDown) {
    zone->stickToMe = true;
    Frames(2);
    Put(29);
    ASSERT_TRUE(focus->stuck);
    zone->gameObject().SendMessage("UnTrigger");
    EXPECT_FALSE(focus->objectOfInterest.get());
    EXPECT_FALSE(focus->stuck);
    EXPECT_FALSE(zone->enabled());
    for (Object* w : walls) EXPECT_FALSE(w->activeSelf()) << "the arena's walls come down";
    EXPECT_TRUE(zone->gameObject().activeSelf());
    // x = 31 is still between 24 and 36, so the mech has not left the trigger. A zone that went on
    // reacting to it would take the camera back here.
    Put(31);
    EXPECT_FALSE(focus->objectOfInterest.get()) << "the zone holds the camera no more";
    EXPECT_FALSE(focus->stuck);
}

}  // namespace
}  // namespace enemytest
