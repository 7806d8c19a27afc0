// The mech's shots must read at least as well as the enemies' orbs: as wide
// and as long (glow and trail) as they fly, and lit at least as brightly.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "player/GunTable.h"

namespace engine {
namespace {

// What a shot looks like in flight, in world units.
struct Look {
    // The width and height of the art part's bounds, scaled: along is its x extent and across its
    // y extent. A part or light that isn't found leaves its fields at 0.
    float across = 0, along = 0;
    float lightRadius = 0, lightIntensity = 0;
};

class ShotLooks : public ::testing::TestWithParam<vorlan::GunType> {
protected:
    World w;
    void SetUp() override {
        w.MakeCurrent();
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
    }
    // The template placed and shown, as a shooter fires it.
    Look Fired(const std::string& name) {
        Look l;
        std::string err;
        auto t = w.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        // EXPECT_TRUE notes the failure but lets the function run on, so this return keeps the
        // empty template from being dereferenced below.
        if (!t) return l;
        Object* o = w.Instantiate(*t);
        // Off and then on gives a real change to active, whichever state the instance came in.
        o->SetActive(false);
        o->SetActive(true);
        const float scale = o->transform().lossyScale().y;
        auto* shape = o->GetComponent<ShapeRenderer>();
        EXPECT_NE(shape, nullptr) << name;
        if (shape) {
            auto art = VectorArt::Load(shape->art);
            const ArtPart* part = art ? art->FindPart(shape->part) : nullptr;
            EXPECT_NE(part, nullptr) << name;
            if (part) {
                // Bounds from -0.5 to 0.5 in y at a scale of 2 give 2 units across. The y scale
                // serves both measures.
                l.across = (part->boundsMax.y - part->boundsMin.y) * scale;
                l.along = (part->boundsMax.x - part->boundsMin.x) * scale;
            }
        }
        // A shot without a light keeps 0 for both values, and so fails against a lit orb.
        if (auto* light = o->GetComponent<Light2D>()) {
            l.lightRadius = light->radius;
            l.lightIntensity = light->intensity;
        }
        return l;
    }
};

TEST_P(ShotLooks, EachGunsShotReadsAtLeastAsWellAsAnEnemyOrb) {
    const Look enemy = Fired("EnemyBulletRed");
    // An orb that failed to load would measure 0, and every shot would then pass; the test stops
    // here instead.
    ASSERT_GT(enemy.across, 0);
    const std::string shot(vorlan::guns::ShotOf(GetParam()).bullet);
    const Look mine = Fired(shot);
    EXPECT_GE(mine.across, enemy.across) << shot << " is thinner than an enemy orb";
    EXPECT_GE(mine.along, enemy.along) << shot << " has a shorter trail than an enemy orb";
    EXPECT_GE(mine.lightRadius, enemy.lightRadius) << shot << " glows less far";
    EXPECT_GE(mine.lightIntensity, enemy.lightIntensity) << shot << " glows less brightly";
}

// The gun's name becomes the test's suffix, so a failure tells which gun it was.
INSTANTIATE_TEST_SUITE_P(Guns, ShotLooks,
                         ::testing::Values(vorlan::GunType::Pistol, vorlan::GunType::MachineGun,
                                           vorlan::GunType::Cannon, vorlan::GunType::Spread,
                                           vorlan::GunType::Homing, vorlan::GunType::SMG),
                         [](const auto& info) { return std::string(vorlan::GunTypeName(info.param)); });

}  // namespace
}  // namespace engine
