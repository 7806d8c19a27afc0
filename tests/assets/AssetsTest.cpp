// Loads every scene and template the game ships, runs each scene for a few
// frames headless, and checks that nothing was reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/BulletPooler.h"
#include "common/ObjectPooler.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/store/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> out;
    fs::path dir = fs::path(VORLAN_ASSETS) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Each scene runs as the game would run it: bound input, a settings file, no sound device.
class Assets : public ::testing::Test {
protected:
    Input input;
    void Prepare(World& w) {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        fs::path dir = fs::temp_directory_path() / ("vorlan_assets_" + std::to_string(getpid()));
        fs::create_directories(dir);
        Prefs::Open((dir / "settings.json").string());
    }
};

TEST_F(Assets, ProjectSettingsNameTheFirstSceneAndTheGameLayers) {
    World w;
    Prepare(w);
    ASSERT_FALSE(w.settings().buildList.empty());
    EXPECT_EQ(w.settings().buildList.front(), "Init");
    for (const char* layer : {"Player", "Enemy", "EnemyIgnorePlayer", "EnemyKiller", "Floor", "Water",
                              "Quicksand", "Lava", "Shield", "Stalactite", "TransparentFX"})
        EXPECT_GE(w.settings().NameToLayer(layer), 0) << layer;
    for (const char* tag : {"Player", "PlayerSpace", "Enemy", "Player Bullet", "DeathBox", "Cinematic",
                            "Elevator", "CheckPoint", "Respawn"})
        EXPECT_TRUE(w.settings().HasTag(tag)) << tag;
}

// Which shots stop at what, on the real templates and layers. A shot that
// met a downed flier or a dying walker would bounce on against it for ever,
// neither a hit nor free; an enemy's shot that met another enemy in front of
// it hung against that enemy's back (forty grunts made hundreds of such
// contacts a step and the physics slowed to a crawl).
struct ShotCase {
    const char* shot;      // template
    const char* obstacle;  // layer of a wall in its way
    bool through;
};

TEST_F(Assets, ShotsStopAtWhatTheyAreMeantToHitAndFlyThroughTheRest) {
    for (const ShotCase& c : {ShotCase{"BulletMG", "EnemyIgnorePlayer", true}, ShotCase{"BulletMG", "Enemy", false},
                              ShotCase{"BulletMG", "EnemyBullet", true}, ShotCase{"EnemyBulletRed", "Enemy", true},
                              ShotCase{"EnemyBulletPurple", "Enemy", true}, ShotCase{"EnemyBulletRedBomb", "Enemy", true},
                              ShotCase{"EnemyBulletRed", "EnemyIgnorePlayer", true},
                              ShotCase{"EnemyBulletRed", "PlayerBullet", true}, ShotCase{"EnemyBulletRed", "Player", false},
                              ShotCase{"EnemyBulletRed", "Floor", false}, ShotCase{"BulletMG", "PickupRest", true},
                              ShotCase{"EnemyBulletRed", "PickupRest", true}}) {
        SCOPED_TRACE(std::string(c.shot) + " into " + c.obstacle);
        World w;
        Prepare(w);
        w.MakeCurrent();
        Object* wall = w.CreateObject("Wall");
        wall->SetLayer(w.settings().NameToLayer(c.obstacle));
        wall->transform().SetPosition({2, 0, 0});
        wall->AddComponent<BoxCollider2D>()->size = {1, 3};
        std::string err;
        auto tmpl = w.LoadTemplate(c.shot, err);
        ASSERT_TRUE(tmpl) << err;
        Object* shot = w.Instantiate(*tmpl);
        w.Frame(0);
        auto* body = shot->GetComponent<Rigidbody2D>();
        ASSERT_TRUE(body);
        body->SetVelocity({20, 0});
        for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60);
        const bool through = shot->activeSelf() && shot->transform().position().x > 4;
        EXPECT_EQ(through, c.through);
    }
}

// Every explosion the pools hand out: a flash whose light dies away, a
// fireball burst, smoke that is still there after the fire, then it hides
// itself (back to its pool) and is bright again the next time.
TEST_F(Assets, PooledExplosionsFlashFadeIntoSmokeAndComeBackWhole) {
    for (const char* name :
         {"NormalExplosion", "NormalExplosionSansDecal", "CannonExplosion", "BigExplosion", "BigExplosionSansDecal"}) {
        SCOPED_TRACE(name);
        World w;
        Prepare(w);
        w.MakeCurrent();
        std::string err;
        auto tmpl = w.LoadTemplate(name, err);
        ASSERT_TRUE(tmpl) << err;
        Object* boom = w.Instantiate(*tmpl);
        auto* light = boom->GetComponent<Light2D>();
        auto* fire = boom->GetComponent<ParticleSystem>();
        Transform* smokeAt = boom->transform().Find("Smoke");
        ASSERT_TRUE(light && fire && smokeAt);
        auto* smoke = smokeAt->gameObject().GetComponent<ParticleSystem>();
        ASSERT_TRUE(smoke);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) w.Frame(1.0f / 60);
        };
        frames(1);
        const float bright = light->intensity;
        EXPECT_GT(bright, 0);
        EXPECT_GT(fire->particleCount(), 0);
        frames(47);  // 0.8 s
        EXPECT_EQ(light->intensity, 0) << "the flash is over";
        EXPECT_EQ(fire->particleCount(), 0) << "the fireball has burnt out";
        EXPECT_GT(smoke->particleCount(), 0) << "the smoke lingers";
        frames(60);
        EXPECT_FALSE(boom->activeSelf()) << "hidden again, back to its pool";
        boom->SetActive(true);
        frames(1);
        EXPECT_EQ(light->intensity, bright);
        EXPECT_GT(fire->particleCount(), 0);
    }
}

// Every pooled object the guns, enemies, bosses, crates and the space stage
// ask for is there in a level's pools (the arena's, which every level shares).
TEST_F(Assets, TheLevelPoolsServeEveryNameAndTagTheGameAsksFor) {
    World w;
    Prepare(w);
    ASSERT_TRUE(w.LoadSceneNow("FightTest"));
    w.Frame(1.0f / 60);
    for (const char* name : {"BulletPistol", "BulletMG", "BulletCannon", "BulletSpread", "BulletHoming",
                             "MuzzlePistol", "MuzzleMG", "MuzzleCannon", "MuzzleSpread", "MuzzleHoming",
                             "CannonExplosion", "NormalExplosion", "NormalExplosionSansDecal", "BigExplosion",
                             "BigExplosionSansDecal", "EnemyBulletRed", "EnemyBulletRedBomb", "EnemyBulletPurple"}) {
        Object* o = vorlan::BulletPooler::Take(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->name(), name);
    }
    for (const char* tag : {"BulletHit", "PowerUp", "Enemy Bullet"}) {
        Object* o = vorlan::ObjectPooler::Take(tag);
        ASSERT_NE(o, nullptr) << tag;
        EXPECT_TRUE(o->CompareTag(tag));
    }
}

TEST_F(Assets, EveryTemplateLoadsWithoutAProblem) {
    for (const std::string& name : Names("templates")) {
        World w;
        Prepare(w);
        LogCapture cap;
        std::string err;
        EXPECT_TRUE(w.LoadTemplate(name, err)) << name << ": " << err;
        EXPECT_EQ(cap.Problems(), 0) << name << ":\n" << cap.Text();
    }
}

TEST_F(Assets, EverySoundRendersWithoutAProblem) {
    const auto names = Names("sounds");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        LogCapture cap;
        auto clip = ClipCache::LoadSound((fs::path(VORLAN_ASSETS) / "sounds" / (name + ".json")).string(), name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.005f) << name;
        EXPECT_GT(clip->Peak(), 0.05f) << name << ": silent";
        EXPECT_LE(clip->Peak(), 1.0f) << name << ": clips";
        EXPECT_EQ(cap.Problems(), 0) << name << ":\n" << cap.Text();
    }
}

TEST_F(Assets, EverySceneLoadsAndRunsWithoutAProblem) {
    auto scenes = Names("scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        World w;
        Prepare(w);
        LogCapture cap;
        EXPECT_TRUE(w.LoadSceneNow(name)) << name << ":\n" << cap.Text();
        for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60);
        EXPECT_EQ(cap.Problems(), 0) << name << ":\n" << cap.Text();
    }
}

// Parsing art mid-play makes the frame that first shows it slow: a level reads
// what its objects and its pools' items show while it loads.
TEST_F(Assets, ALevelReadsTheArtOfItsObjectsAndPoolItemsAsItLoads) {
    for (const char* scene : {"Caran", "LavaLevel", "TrainingRoom"}) {
        std::set<std::string> shown;
        {
            World w;
            Prepare(w);
            ASSERT_TRUE(w.LoadSceneNow(scene)) << scene;
            w.Frame(1.0f / 60);  // every Start has run: the pools are full
            w.ForEachObject([&](Object& o) {
                std::vector<ShapeRenderer*> rs;
                o.GetComponents(rs);
                for (ShapeRenderer* r : rs)
                    if (!r->art.empty()) shown.insert(r->art);
            });
        }
        ASSERT_GT(shown.size(), 10u) << scene;
        VectorArt::ClearCache();
        World w;
        Prepare(w);
        w.GetSubsystem<RenderSystem>();  // as the game makes it, before its first scene
        ASSERT_TRUE(w.LoadSceneNow(scene)) << scene;
        for (const std::string& art : shown) EXPECT_TRUE(VectorArt::IsLoaded(art)) << scene << ": " << art;
    }
}

}  // namespace
}  // namespace engine
