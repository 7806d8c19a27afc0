// Nothing but ground holds a mech up. Both mech templates are set down on the
// corners, ledges, slopes and enemy heads the levels are made of, with their
// capsule smooth or rough, and left alone, held right or jumping: a mech off
// the ground must never rest there with no vertical speed, and an enemy's head
// is ground to jump from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "enemies/EGruntAI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Play { Idle, HoldRight, Jumping };

// A piece of level and the point of it the mech is set down on: a corner
// (the mech overhangs it on `side`, past its outer ground rays), or the middle
// of a top or slope face (`side` 0).
struct Footing {
    const char* name;
    const char* tmpl;
    Vec2 at;      // where the template is placed
    Vec2 corner;  // the point touched, relative to `at`
    int side;     // -1: the mech hangs over to the left of the point, +1 to the right
    bool enemy;   // a live enemy: standing on its head, it is ground to jump from
    float reach = 0;  // else the overhang in capsule radii: near 1 the corner meets the capsule's side
    bool ceiling = false;  // a ledge just above the mech's head
};

constexpr Footing kFootings[] = {
    {"GroundLeftCorner", "CaranGround16", {0, 0}, {-8, 0}, -1, false},
    {"GroundRightCorner", "CaranGround16", {0, 0}, {8, 0}, +1, false},
    {"LedgeLeftCorner", "CaranPlatform", {0, 4}, {-2.1f, 0}, -1, false},
    {"LedgeRightCorner", "CaranPlatform", {0, 4}, {2.1f, 0}, +1, false},
    {"SlopeTopCorner", "CaranSlope", {0, 0}, {4, 3}, +1, false},
    {"SlopeFoot", "CaranSlope", {0, 0}, {-4, 0}, -1, false},
    {"SteepSlopeTopCorner", "CaranSlopeSteep", {0, 0}, {2, 4.8f}, +1, false},
    {"SteepSlopeFoot", "CaranSlopeSteep", {0, 0}, {-2, 0}, -1, false},
    {"SlopeFace", "CaranSlope", {0, 0}, {0, 1.5f}, 0, false},
    {"SteepSlopeFace", "CaranSlopeSteep", {0, 0}, {0, 2.4f}, 0, false},
    {"GruntHead", "Grunt", {0, -6 + 1.25f}, {0, 1.25f}, 0, true},
    {"PatrollerHead", "CaranPatroller", {0, -6 + 1.25f}, {0, 1.25f}, 0, true},
    {"WheelyHead", "Wheely", {0, -6 + 0.5f}, {0, 0.5f}, 0, true},
    {"GruntHeadCorner", "Grunt", {0, -6 + 1.25f}, {0.5f, 1.25f}, +1, true},
    {"CactusLeftCorner", "Cactus", {0, -6}, {-0.46f, 3.1165f}, -1, false},
    // Pressed against a cactus's side, its top corner low on the capsule's curve,
    // with a ledge over the mech's head (the jump that would clear it stopped short).
    {"CactusSideUnderALedge", "Cactus", {0, -6}, {-0.46f, 3.1165f}, -1, false, 0.98f, true},
};

struct Mech {
    const char* tmpl;
    float radius, halfHeight, offsetY;  // the template's capsule
};
constexpr Mech kMechs[] = {{"BehemothMech", 1.2f, 2.0f, 0}, {"PhoenixMech", 0.65f, 1.5f, -0.5f}};

struct Case {
    Footing footing;
    Mech mech;
    const char* material;  // of the mech's capsule: "Mech" is friction-free, "Grip" is rough
    Play play;
};

const char* PlayName(Play p) { return p == Play::Idle ? "Idle" : p == Play::HoldRight ? "HoldRight" : "Jumping"; }

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.footing.name << " " << c.mech.tmpl << " " << c.material << " " << PlayName(c.play);
}

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const Footing& f : kFootings)
        for (const Mech& m : kMechs)
            for (const char* mat : {"Mech", "Grip"}) {
                // A rough capsule pushed into a side is held there by friction alone; the
                // wedge is tried with the mechs' own friction-free one.
                if (f.reach > 0 && std::string(mat) == "Grip") continue;
                for (Play p : {Play::Idle, Play::HoldRight, Play::Jumping}) out.push_back({f, m, mat, p});
            }
    return out;
}

class MechFooting : public ::testing::TestWithParam<Case> {
protected:
    World w;
    Input input;
    fs::path dir;

    void SetUp() override {
        w.MakeCurrent();
        w.SetAssetRoot(VORLAN_ASSETS);
        // The project's settings plus a rough surface for the capsule.
        std::ifstream file(w.AssetPath("project.json"));
        nlohmann::json project = nlohmann::json::parse(file);
        project["physics"]["materials"]["Grip"] = {{"friction", 1.0}, {"bounciness", 0}};
        std::string err;
        ASSERT_TRUE(w.settings().LoadText(project.dump(), "project.json", err)) << err;
        w.GetSubsystem<PhysicsWorld2D>().ReloadSettings();
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        dir = fs::temp_directory_path() / ("vorlan_footing_" + std::to_string(getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(Prefs::Open((dir / "settings.json").string()));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Object* Place(const char* name, Vec2 at) {
        std::string err;
        auto t = w.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        Object* o = w.Instantiate(*t);
        o->transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    void Frame() {
        input.BeginFrame();
        w.Frame(1.0f / 60);
    }
};

TEST_P(MechFooting, OnlyGroundHoldsTheMechUp) {
    const Case& c = GetParam();
    // Far below: a floor to land on once the mech has slid off.
    Place("CaranGround16", {-16, -6});
    Place("CaranGround16", {0, -6});
    Place("CaranGround16", {16, -6});
    Object* footing = Place(c.footing.tmpl, c.footing.at);
    ASSERT_NE(footing, nullptr);
    // A grunt's touch throws the mech back (a burn): the jump from the top of
    // its head is tried with the grunt standing still and harmless.
    if (c.footing.side == 0)
        if (auto* ai = footing->GetComponent<vorlan::EGruntAI>()) ai->SetEnabled(false);
    w.CreateObject("Spawn")->transform().SetPosition({-30, -6, 0});
    Object* o = Place(c.mech.tmpl, {-30, -3});
    ASSERT_NE(o, nullptr);
    auto* mech = o->GetComponent<vorlan::VorlanControl>();
    auto* body = o->GetComponent<Rigidbody2D>();
    auto* capsule = o->GetComponent<CapsuleCollider2D>();
    ASSERT_TRUE(mech && body && capsule);
    capsule->sharedMaterial = c.material;
    Frame();

    // Set the capsule's round bottom on the point, overhanging it past the
    // outer ground ray (0.4 from the centre) by a quarter of what is left.
    const float r = c.mech.radius;
    const float dx = c.footing.side == 0       ? 0
                     : c.footing.reach > 0     ? c.footing.side * c.footing.reach * r
                                               : c.footing.side * (0.4f + 0.25f * (r - 0.4f));
    const Vec2 point{c.footing.at.x + c.footing.corner.x, c.footing.at.y + c.footing.corner.y};
    const float toCentre = c.mech.halfHeight - r - c.mech.offsetY;
    const Vec2 start{point.x + dx, point.y + std::sqrt(r * r - dx * dx) + toCentre + 0.02f};
    if (c.footing.ceiling) {
        Object* ledge = w.CreateObject("Ledge");
        ledge->SetLayer(Layers::NameToLayer("Floor"));
        const float head = start.y + c.mech.offsetY + c.mech.halfHeight;
        ledge->transform().SetPosition({start.x, head + 0.51f, 0});
        ledge->AddComponent<BoxCollider2D>()->size = {6, 1};
    }
    body->SetPosition(start);
    body->SetVelocity({0, 0});
    body->WakeUp();

    int held = 0, longestHold = 0;
    Vec2 heldAt{}, firstHeldAt{};
    bool jumpedOffHead = false;
    for (int f = 0; f < 150; ++f) {
        input.BeginFrame();
        if (c.play == Play::HoldRight && f == 0) input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
        if (c.play == Play::Jumping && f % 45 == 20) input.Apply(InputEvent::MakeKey(Key::Space, true));
        if (c.play == Play::Jumping && f % 45 == 22) input.Apply(InputEvent::MakeKey(Key::Space, false));
        const bool wasOnHead = c.footing.enemy && c.footing.side == 0 && f == 20 && mech->IsGrounded();
        w.Frame(1.0f / 60);
        if (wasOnHead && c.play == Play::Jumping) jumpedOffHead = body->velocity().y > 1;
        const Vec2 p = body->position();
        if (!mech->IsGrounded() && std::fabs(body->velocity().y) < 0.01f && held > 0 &&
            std::fabs(p.y - heldAt.y) < 0.001f) {
            ++held;
        } else if (!mech->IsGrounded() && std::fabs(body->velocity().y) < 0.01f) {
            held = 1;
            heldAt = p;
        } else {
            held = 0;
        }
        if (held > longestHold) {
            longestHold = held;
            firstHeldAt = heldAt;
        }
    }
    EXPECT_LT(longestHold, 20) << "held off the ground at (" << firstHeldAt.x << ", " << firstHeldAt.y << ")";
    if (c.footing.enemy && c.footing.side == 0 && c.play == Play::Jumping) {
        EXPECT_TRUE(jumpedOffHead) << "could not jump from its head";
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.footing.name) + "_" + c.mech.tmpl + "_" + c.material + "_" + PlayName(c.play);
}

INSTANTIATE_TEST_SUITE_P(Levels, MechFooting, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace engine
