// The ends of a level as a player meets them: the mech is not hurt or shot at
// while it beams in, stops taking input once over the finish line, and every
// level is closed by walls at both ends and a death box under all of it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemySpawner.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "flow/LevelFinish.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "flow/Tutorial.h"
#include "platform/ui/Button.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60;

class Level {
public:
    World w;
    Input input;
    fs::path dir;

    explicit Level(const std::string& mech) {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        EXPECT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        // Played as the headless game plays: nothing is drawn, the view notifications are the same.
        w.GetSubsystem<RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        dir = fs::temp_directory_path() / ("vorlan_edges_" + std::to_string(getpid()));
        fs::create_directories(dir);
        EXPECT_TRUE(Prefs::Open((dir / "settings.json").string()));
        Prefs::SetString("VorlanType", mech);
    }
    ~Level() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            w.Frame(kDt);
        }
    }
    vorlan::VorlanControl* Mech() { return w.FindObjectOfType<vorlan::VorlanControl>(); }
    Object* Place(const char* name, Vec3 at) {
        std::string err;
        auto t = w.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        Object* o = w.Instantiate(*t);
        o->transform().SetPosition(at);
        return o;
    }
};

struct LevelMech {
    const char* scene;
    const char* mech;
};
void PrintTo(const LevelMech& p, std::ostream* os) { *os << p.scene << " " << p.mech; }
std::string LevelMechName(const ::testing::TestParamInfo<LevelMech>& info) {
    std::string n = std::string(info.param.scene) + "_" + info.param.mech;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
}

class BeamIn : public ::testing::TestWithParam<LevelMech> {};

TEST_P(BeamIn, TheMechIsNeitherHurtNorShotAtBeforeItCanFirstMove) {
    Level l(GetParam().mech);
    ASSERT_TRUE(l.w.LoadSceneNow(GetParam().scene));
    const Vec3 spawn = l.w.Find("Spawn")->transform().position();
    // A grunt in range and in sight, to the mech's right, from the first frame.
    ASSERT_NE(l.Place("Grunt", spawn + Vec3{7, 1.3f, 0}), nullptr);
    int shotsAtBeamIn = 0;
    for (int f = 0; f < 110; ++f) {
        l.Frames(1);
        std::vector<vorlan::EnemyBullet*> shots;
        l.w.FindObjectsOfType(shots);
        shotsAtBeamIn += static_cast<int>(shots.size());
        if (f == 60) vorlan::PlayerLink::mechApplyDamage(100);  // a hit from anywhere
    }
    vorlan::VorlanControl* mech = vorlan::VorlanControl::_instance;  // hidden while it beams in
    ASSERT_NE(mech, nullptr);
    EXPECT_EQ(mech->health, mech->maxHealth);
    EXPECT_EQ(shotsAtBeamIn, 0);
    // Landed, it can move and be hurt as usual.
    l.Frames(60);
    vorlan::PlayerLink::mechApplyDamage(100);
    EXPECT_EQ(mech->health, mech->maxHealth - 100);
    EXPECT_GT(vorlan::WalkerLink::Health(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BeamIn,
                         ::testing::Values(LevelMech{"Caran", "Behemoth"}, LevelMech{"Caran", "Phoenix"},
                                           LevelMech{"TrainingRoom", "Behemoth"}, LevelMech{"FightTest", "Phoenix"}),
                         LevelMechName);

class Finish : public ::testing::TestWithParam<LevelMech> {};

TEST_P(Finish, OverTheLineTheMechTakesNoMoreInput) {
    Level l(GetParam().mech);
    ASSERT_TRUE(l.w.LoadSceneNow(GetParam().scene));
    l.Frames(150);
    vorlan::VorlanControl* mech = l.Mech();
    ASSERT_NE(mech, nullptr);
    Object* line = l.w.Find("Finish");
    ASSERT_NE(line, nullptr);
    auto* finish = line->GetComponent<vorlan::FinishLevel>();
    // The training ends at its last marker, with the next button pressed.
    auto* lastMarker = line->GetComponent<vorlan::AdvanceTutorial>();
    ASSERT_TRUE(finish || lastMarker);
    auto* tutorial = l.w.FindObjectOfType<vorlan::TutorialText>();
    if (lastMarker) {
        ASSERT_NE(tutorial, nullptr);
        tutorial->nextButton->Press();
    }
    auto done = [&] {
        if (finish) return finish->done;
        if (lastMarker->used && !lastMarker->finished) tutorial->nextButton->Press();
        return lastMarker->finished;
    };
    // Set down a few steps before the line, on the ground there.
    const Vec3 at = line->transform().position();
    RaycastHit2D ground = Physics2D::Raycast({at.x - 4, at.y + 10}, {0, -1}, 40, mech->floorMask);
    ASSERT_NE(ground.collider, nullptr);
    mech->rb->SetPosition({at.x - 4, ground.point.y + 2.2f});
    mech->rb->SetVelocity({0, 0});
    l.Frames(30);

    l.input.BeginFrame();
    l.input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
    l.input.Apply(InputEvent::MakeKey(Key::J, true));
    l.w.Frame(kDt);
    int f = 0;
    while (!done() && f++ < 120) l.Frames(1);
    ASSERT_TRUE(done()) << "never reached the line";
    l.Frames(30);  // the last step's speed is spent
    const Vec2 stoppedAt = mech->rb->position();
    // The training leaves for the loading screen three seconds after its end.
    const int watch = lastMarker ? 140 : 180;
    for (int i = 0; i < watch; ++i) {
        l.input.BeginFrame();
        if (i % 30 == 0) l.input.Apply(InputEvent::MakeKey(Key::Space, true));
        if (i % 30 == 2) l.input.Apply(InputEvent::MakeKey(Key::Space, false));
        l.w.Frame(kDt);
    }
    const Vec2 now = mech->rb->position();
    EXPECT_NEAR(now.x, stoppedAt.x, 0.5f) << "walked on past the finish";
    EXPECT_NEAR(now.y, stoppedAt.y, 0.5f) << "jumped past the finish";
    EXPECT_TRUE(mech->IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Levels, Finish,
                         ::testing::Values(LevelMech{"Caran", "Behemoth"}, LevelMech{"Caran", "Phoenix"},
                                           LevelMech{"TrainingRoom", "Behemoth"},
                                           LevelMech{"TrainingRoom", "Phoenix"}),
                         LevelMechName);

// Every scene the level start beams a mech into.
std::vector<std::string> LevelScenes() {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(fs::path(VORLAN_ASSETS) / "scenes")) {
        std::ifstream in(f.path());
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.find("\"LevelStart\"") != std::string::npos) out.push_back(f.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class Enclosure : public ::testing::TestWithParam<std::string> {};

struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void Add(const b2AABB& a) {
        minX = std::min(minX, a.lowerBound.x);
        minY = std::min(minY, a.lowerBound.y);
        maxX = std::max(maxX, a.upperBound.x);
        maxY = std::max(maxY, a.upperBound.y);
    }
};

TEST_P(Enclosure, WallsAtBothEndsAndADeathBoxUnderAll) {
    Level l("Behemoth");
    ASSERT_TRUE(l.w.LoadSceneNow(GetParam()));
    l.Frames(3);  // every collider has joined the physics
    const int floorLayer = Layers::NameToLayer("Floor");
    std::vector<Collider2D*> colliders;
    l.w.FindObjectsOfType(colliders);
    std::vector<Box> floors, walls, deathBoxes;
    Box level;
    for (Collider2D* c : colliders) {
        if (c->fixtures().empty()) continue;
        Box b;
        for (b2Fixture* fx : c->fixtures()) b.Add(fx->GetAABB(0));
        if (c->gameObject().CompareTag("DeathBox") && c->isTrigger) deathBoxes.push_back(b);
        const Rigidbody2D* body = c->attachedRigidbody();
        if (c->gameObject().layer() != floorLayer || c->isTrigger || (body && body->bodyType != RigidbodyType2D::Static)) continue;
        level.Add({{b.minX, b.minY}, {b.maxX, b.maxY}});
        (b.maxY - b.minY >= 10 && b.maxX - b.minX <= 4 ? walls : floors).push_back(b);
    }
    ASSERT_FALSE(floors.empty());
    // The outermost walls, west of the start and east of the finish, each
    // standing on the ground at its foot and high above it.
    const float startX = l.w.Find("Spawn")->transform().position().x;
    const Object* line = l.w.Find("Finish");
    const float endX = line ? line->transform().position().x : startX;
    Box west, east;
    bool hasWest = false, hasEast = false;
    for (const Box& b : walls) {
        if (b.maxX < startX && (!hasWest || b.minX < west.minX)) west = b, hasWest = true;
        if (b.minX > endX && (!hasEast || b.maxX > east.maxX)) east = b, hasEast = true;
    }
    ASSERT_TRUE(hasWest) << "no wall west of the start";
    ASSERT_TRUE(hasEast) << "no wall east of the finish";
    for (const Box* wall : {&west, &east}) {
        float foot = -1e9f;
        // What stands beside it; a roof joined to its top closes it anyway.
        for (const Box& b : floors)
            if (b.maxX > wall->minX - 3 && b.minX < wall->maxX + 3 && b.maxY <= wall->maxY) foot = std::max(foot, b.maxY);
        const char* which = wall == &west ? "west" : "east";
        EXPECT_LE(wall->minY, foot) << "a gap under the " << which << " wall";
        EXPECT_GE(wall->maxY, foot + 8) << "the " << which << " wall is too low to hold a jump";
    }
    // Whatever falls anywhere, even past a wall, ends in a death box.
    bool covered = false;
    for (const Box& d : deathBoxes)
        covered = covered || (d.minX <= west.minX - 20 && d.maxX >= east.maxX + 20 && d.maxY <= level.minY);
    EXPECT_TRUE(covered) << "no death box under the whole level (" << west.minX << ".." << east.maxX
                         << ", lowest floor " << level.minY << ")";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Enclosure, ::testing::ValuesIn(LevelScenes()), [](const auto& info) {
    std::string n = info.param;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The frozen lake's floes float over its bed: walking along the bed, each
// mech passes under every one of them.
class Lake : public ::testing::TestWithParam<const char*> {};

TEST_P(Lake, TheMechWalksOutUnderEveryFloe) {
    Level l(GetParam());
    ASSERT_TRUE(l.w.LoadSceneNow("Caran"));
    l.Frames(150);
    vorlan::VorlanControl* mech = l.Mech();
    ASSERT_NE(mech, nullptr);
    std::vector<Object*> floes;
    for (int i = 0; i < 200; ++i)
        if (Object* o = l.w.Find("Floe " + std::to_string(i))) floes.push_back(o);
    ASSERT_FALSE(floes.empty());
    // The lake's own enemies are out of the way: this is about the ice.
    std::vector<Object*> enemies;
    l.w.FindObjectsWithTag("Enemy", enemies);
    // Those still waiting in their spawners too, or they come out mid-walk.
    std::vector<vorlan::EnemySpawner*> spawners;
    l.w.FindObjectsOfType(spawners);
    for (vorlan::EnemySpawner* s : spawners) enemies.push_back(&s->gameObject());
    for (Object* floe : floes)
        for (Object* o : enemies)
            if (std::fabs(o->transform().position().x - floe->transform().position().x) < 12) o->SetActive(false);
    for (Object* floe : floes) {
        const Vec3 f = floe->transform().position();
        // On the bed a little before the floe, under water.
        const float startX = f.x - 4;
        RaycastHit2D bed = Physics2D::Raycast({startX, f.y - 1}, {0, -1}, 20, mech->floorMask);
        ASSERT_NE(bed.collider, nullptr) << floe->name();
        mech->rb->SetPosition({startX, bed.point.y + 2.1f});
        mech->rb->SetVelocity({0, 0});
        mech->rb->WakeUp();
        l.Frames(20);
        ASSERT_EQ(mech->myFloorType, vorlan::FloorType::water) << floe->name();
        l.input.BeginFrame();
        l.input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
        l.w.Frame(kDt);
        l.Frames(150);
        EXPECT_GT(mech->rb->position().x, f.x + 3) << GetParam() << " held under " << floe->name();
        l.input.BeginFrame();
        l.input.Apply(InputEvent::MakeKey(Key::RightArrow, false));
        l.w.Frame(kDt);
    }
}

INSTANTIATE_TEST_SUITE_P(BothMechs, Lake, ::testing::Values("Behemoth", "Phoenix"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A wall hatch opened by a shot at its button is a way through: each mech,
// beamed in after the hatch was built (as in a level), walks on past it.
class WallHatchWay : public ::testing::TestWithParam<const char*> {};

TEST_P(WallHatchWay, TheMechWalksThroughTheOpenedHatch) {
    Level l(GetParam());
    ASSERT_TRUE(l.w.LoadSceneNow("MechanismYard"));
    l.Frames(150);
    vorlan::VorlanControl* mech = l.Mech();
    ASSERT_NE(mech, nullptr);
    Object* hatch = l.w.Find("Wall Hatch");
    ASSERT_NE(hatch, nullptr);
    const float hatchX = hatch->transform().position().x;
    auto* button = hatch->GetComponentInChildren<vorlan::EnemyHealth>();
    ASSERT_NE(button, nullptr);
    button->ApplyDamage(1);
    l.Frames(90);  // the shutter is up
    // Set down on the deck a few steps before it, then walk right.
    mech->rb->SetPosition({hatchX - 6, 2.2f});
    mech->rb->SetVelocity({0, 0});
    mech->rb->WakeUp();
    l.Frames(20);
    l.input.BeginFrame();
    l.input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
    l.w.Frame(kDt);
    l.Frames(120);
    EXPECT_GT(mech->rb->position().x, hatchX + 2) << GetParam() << " held at the hatch";
}

INSTANTIATE_TEST_SUITE_P(BothMechs, WallHatchWay, ::testing::Values("Behemoth", "Phoenix"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine
