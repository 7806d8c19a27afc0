// "LavaLevel" recorded to its victory screen, one run per mech and one in
// hard mode; the campaign test plays the recordings.
//
// The replays are recorded by a scripted pilot that reads the level as a
// player reads the screen (ground ahead, lava rising, geysers about to blow,
// bosses in the way). After a change to the level, record them again with
//   VORLAN_RECORD_LAVA_RUNS=1 build/dev/tests/assets/test_lavarun --gtest_also_run_disabled_tests
// and look at one under Xvfb before checking them in (docs/levels.md).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/BossStalactite.h"
#include "bosses/DrillBoss.h"
#include "bosses/DrillMissile.h"
#include "bosses/EMagmaBoss.h"
#include "enemies/EnemyHealth.h"
#include "flow/LevelFinish.h"
#include "platform/app/App.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"
#include "scenery/LavaGeyserPlay.h"
#include "scenery/RisingLava.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSeed = 1;
constexpr int kMaxFrames = 60 * 60 * 12;  // twelve minutes of play at most
constexpr int kGiveUpFrames = 60 * 20;     // the mech stuck in one place this long

struct RunCase {
    const char* mech;
    bool hard;
    const char* file;
};

const RunCase kRuns[] = {{"Behemoth", false, "lava-run-behemoth.jsonl"},
                     {"Phoenix", false, "lava-run-phoenix.jsonl"},
                     {"Phoenix", true, "lava-run-phoenix-hard.jsonl"}};

std::string RunName(const RunCase& r) { return std::string(r.mech) + (r.hard ? "Hard" : ""); }
void PrintTo(const RunCase& r, std::ostream* os) { *os << RunName(r); }

fs::path ReplayPath(const RunCase& r) { return fs::path(VORLAN_TEST_FIXTURES) / "app" / r.file; }

// A data folder holding the chosen mech (and hard mode), as the garage leaves it.
fs::path MakeDataDir(const RunCase& r) {
    fs::path dir = fs::temp_directory_path() / ("vorlan_lavarun_" + RunName(r) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Prefs::Open(SettingsPath(dir.string()));
    Prefs::SetString("VorlanType", r.mech);
    // The garage after two planets' credits: some health and the guns of this planet;
    // hard mode opens only once the game is finished, with the garage bought out.
    for (const char* key : {"HealthUpgrade", "PistolDamage", "LaserDamage", "SMGDamage"})
        Prefs::SetInt(key, r.hard ? 5 : 3);
    if (r.hard) Prefs::SetInt("HardMode", 1);
    Prefs::Save();
    return dir;
}

// ---- the pilot -------------------------------------------------------------

// Holds keys as a player's fingers do and turns what it sees into key changes.
class Pilot {
public:
    Pilot(World& w, Input& in) : w_(w), in_(in) {}

    void Feed(int frame) {
        frame_ = frame;
        if (frame < kBeamIn) return;
        vorlan::VorlanControl* c = w_.FindObjectOfType<vorlan::VorlanControl>();
        if (!c || !c->rb) return;
        const Vec2 p = c->rb->position();
        const bool grounded = c->IsGrounded();
        if (grounded && footOffset_ < 0) {
            RaycastHit2D down = Physics2D::Raycast(p, {0, -1}, 6, FloorMask());
            if (down) footOffset_ = p.y - down.point.y;
        }
        const float foot = p.y - (footOffset_ > 0 ? footOffset_ : 2.0f);

        // Fire in taps: every gun fires on a press.
        Set(Key::J, (frame / 6) % 2 == 0);

        // The special whenever it may be ready: a tap of K now and then.
        Set(Key::K, frame % 120 < 3);

        if (FightDrill(*c, p) || FightBeast(*c, p)) return;
        AimAt(0);

        // Caught on a ledge's corner in the air: step back off it, drop, then jump it.
        if (!grounded && std::fabs(c->rb->velocity().y) < 0.05f) ++hanging_;
        else hanging_ = 0;
        if (hanging_ > 10) dropUntil_ = frame + 12;
        Set(Key::LeftArrow, frame < dropUntil_);

        // Enemies fire only at a mech to their left: running past them is the safest play.
        bool go = frame >= dropUntil_ && !WaitForLava(p.x) && !WaitForGeyser(p.x);
        Set(Key::RightArrow, go);

        if (jumpHeld_ > 0) {
            if (--jumpHeld_ == 0) Set(Key::Space, false);
            return;
        }
        if (!grounded && c->myFloorType != vorlan::FloorType::lava) return;
        bool jump = c->myFloorType == vorlan::FloorType::lava;
        if (go) {
            jump = jump || Physics2D::Raycast({p.x, foot + 0.6f}, {1, 0}, 2.6f, FloorMask());
            jump = jump || !Physics2D::Raycast({p.x + 2.6f, foot + 0.5f}, {0, -1}, 1.6f, FloorMask());
            jump = jump || Physics2D::OverlapPoint({p.x + 2.6f, foot - 0.3f}, LavaMask()) != nullptr;
        }
        // Stuck against something for a second and a half: jump anyway.
        if (std::fabs(p.x - lastX_) > 0.5f) {
            lastX_ = p.x;
            lastMove_ = frame;
        } else if (go && frame - lastMove_ > 90) {
            jump = true;
            lastMove_ = frame;
        }
        if (jump) {
            Set(Key::Space, true);
            jumpHeld_ = 14;
        }
    }

private:
    static constexpr int kBeamIn = 150;
    static constexpr float kDegPerStep = 15;

    // The mouse aim, in the controller's 15-degree steps (-1 to 3): a quarter of
    // the screen's height a step.
    void AimAt(int steps) {
        if (steps == aim_) return;
        aim_ = steps;
        in_.Apply(InputEvent::MakeMouseMove({640, 180.0f * static_cast<float>(steps)}));
    }

    Vec2 Muzzle(vorlan::VorlanControl& c) const {
        if (engine::Object* g = c.gunEnd.get()) {
            const Vec3 m = g->transform().position();
            return {m.x, m.y};
        }
        return c.rb->position();
    }

    // Where the mech should stand (x) so that a shot at `steps` from the muzzle
    // meets `target`, keeping the muzzle's offset from the body.
    static float StandFor(Vec2 target, Vec2 muzzle, Vec2 body, int steps) {
        const float t = std::tan(static_cast<float>(steps) * kDegPerStep * 0.0174533f);
        return target.x - (target.y - muzzle.y) / t - (muzzle.x - body.x);
    }

    // Walks toward `x` (within half a unit), else stands.
    void WalkTo(float here, float x) {
        Set(Key::RightArrow, x > here + 0.5f);
        Set(Key::LeftArrow, x < here - 0.5f);
        Set(Key::Space, false);
        jumpHeld_ = 0;
    }

    // The drill: shoot its missiles down as they come, else the pod that faces
    // the mech, from where one of the aim's steps meets it.
    bool FightDrill(vorlan::VorlanControl& c, Vec2 p) {
        auto* d = w_.FindObjectOfType<vorlan::DrillBoss>();
        if (!d || !d->isActiveAndEnabled() || d->dead || p.x < 428 || p.x > 470) return false;
        if (p.y > -4) {
            // Still above the drop: off the edge, with no hover over the pool.
            if (p.x < 431) return false;
            Set(Key::RightArrow, p.x < 433);
            Set(Key::LeftArrow, false);
            Set(Key::Space, false);
            jumpHeld_ = 0;
            return true;
        }
        const Vec2 m = Muzzle(c);
        std::vector<vorlan::DrillMissile*> missiles;
        w_.FindObjectsOfType(missiles);
        float best = 1e9f;
        Vec2 threat{};
        for (vorlan::DrillMissile* dm : missiles) {
            if (dm->dead) continue;
            const Vec3 q = dm->transform().position();
            const float dist = std::hypot(q.x - m.x, q.y - m.y);
            if (q.x > m.x + 0.5f && dist < best) {
                best = dist;
                threat = {q.x, q.y};
            }
        }
        const float drillX = d->transform().position().x;
        if (best < 14) {
            const float deg = std::atan2(threat.y - m.y, threat.x - m.x) * 57.29578f;
            AimAt(std::clamp(static_cast<int>(std::lround(deg / kDegPerStep)), -1, 3));
            WalkTo(p.x, std::min(p.x, drillX - 8));
            return true;
        }
        std::vector<vorlan::Lava_Mid_Piece*> pods;
        d->gameObject().GetComponentsInChildren(pods);
        const vorlan::Lava_Mid_Piece* open = nullptr;
        for (vorlan::Lava_Mid_Piece* pod : pods)
            if (!pod->dead && pod->eh.get() && pod->eh.get()->enabled() && pod->eh.get()->health > 0) open = pod;
        if (!open) {
            WalkTo(p.x, std::clamp(p.x, drillX - 16, drillX - 8));
            return true;
        }
        const Vec2 target{drillX - 1.3f, open->transform().position().y};
        float bestX = p.x, bestD = 1e9f;
        int bestK = 0;
        for (int k = -1; k <= 3; ++k) {
            const float x = k == 0 ? (std::fabs(target.y - m.y) < 0.5f ? p.x : 1e9f) : StandFor(target, m, p, k);
            if (x < drillX - 16 || x > drillX - 8) continue;
            if (std::fabs(x - p.x) < bestD) {
                bestD = std::fabs(x - p.x);
                bestX = x;
                bestK = k;
            }
        }
        AimAt(bestK);
        WalkTo(p.x, bestX);
        return true;
    }

    // The magma beast: from out of its reach, shoot down the hanging stalactite
    // nearest the mech so it falls onto the beast; with none left, shoot the beast.
    bool FightBeast(vorlan::VorlanControl& c, Vec2 p) {
        auto* b = w_.FindObjectOfType<vorlan::EMagmaBoss>();
        if (!b || !b->isActiveAndEnabled() || b->dead || p.x < 1096) return false;
        const Vec2 m = Muzzle(c);
        std::vector<vorlan::Boss_Stalactite*> stals;
        w_.FindObjectsOfType(stals);
        const vorlan::Boss_Stalactite* next = nullptr;
        for (vorlan::Boss_Stalactite* st : stals) {
            if (!st->aboveBoss || st->dead || !st->eh.get() || st->eh.get()->health <= 0) continue;
            if (!next || st->transform().position().x < next->transform().position().x) next = st;
        }
        const float beastX = b->transform().position().x;
        if (!next) {
            AimAt(0);
            WalkTo(p.x, beastX - 14);
            return true;
        }
        const Vec3 q = next->transform().position();
        const Vec2 target{q.x, q.y - 1.3f};
        const float x = StandFor(target, m, p, 2);
        AimAt(2);
        WalkTo(p.x, std::min(x, beastX - 12));
        return true;
    }

    World& w_;
    Input& in_;
    int frame_ = 0;
    int jumpHeld_ = 0;
    float footOffset_ = -1;
    float lastX_ = -1e9f;
    int lastMove_ = 0;
    int hanging_ = 0;
    int dropUntil_ = 0;
    int aim_ = 0;
    bool down_[6] = {false, false, false, false, false, false};

    static uint32_t FloorMask() { return 1u << 9; }
    static uint32_t LavaMask() { return 1u << static_cast<uint32_t>(Layers::NameToLayer("Lava")); }

    void Set(Key k, bool down) {
        int i = k == Key::J              ? 0
                : k == Key::RightArrow   ? 1
                : k == Key::Space        ? 2
                : k == Key::K            ? 3
                : k == Key::LeftArrow    ? 4
                                         : 5;
        if (down_[i] == down) return;
        down_[i] = down;
        in_.Apply(InputEvent::MakeKey(k, down));
    }

    // A basin ahead is crossed only while its lava has sunk away.
    bool WaitForLava(float x) {
        std::vector<vorlan::RisingLava*> all;
        w_.FindObjectsOfType(all);
        for (vorlan::RisingLava* r : all) {
            if (!r->isActiveAndEnabled()) continue;
            auto* box = r->GetComponent<BoxCollider2D>();
            if (!box) continue;
            const float x0 = r->transform().position().x - box->size.x * 0.5f;
            if (x > x0 - 1 || x < x0 - 6) continue;
            const float y = r->transform().position().y;
            if (r->switchy || y > r->bottomX + 0.6f) return true;
        }
        return false;
    }

    // A vent just ahead about to blow (or blowing) is waited out.
    bool WaitForGeyser(float x) {
        std::vector<vorlan::LavaGeyserPlay*> all;
        w_.FindObjectsOfType(all);
        const float t = static_cast<float>(w_.time().time);
        for (vorlan::LavaGeyserPlay* g : all) {
            const float d = g->transform().position().x - x;
            if (d < 2.4f || d > 5.0f || t < g->timeOffset) continue;
            const float phase = std::fmod(t - g->timeOffset, vorlan::LavaGeyserPlay::kPeriod);
            if (phase > 0.9f && phase < 2.85f) return true;
        }
        return false;
    }
};

class LavaRun : public ::testing::TestWithParam<RunCase> {
protected:
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;

    // The app's own loop, frame for frame, with the pilot at the keys.
    void Record(const RunCase& r) {
        dir = MakeDataDir(r);
        World w;
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
        w.GetSubsystem<RenderSystem>().SetDrawing(false);
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        Random::Seed(kSeed);
        Input input;
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        input.Apply(InputEvent::MakeScreenSize(1280, 720));
        InputRecorder recorder(input);
        ASSERT_TRUE(w.LoadSceneNow("LavaLevel"));
        Pilot pilot(w, input);
        const int before = vorlan::FinishLevel::finishes;
        const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
        int f = 0;
        std::ostringstream trail;
        float stillX = -1e9f;
        int stillSince = 0;
        for (; f < kMaxFrames && vorlan::FinishLevel::finishes == before; ++f) {
            input.BeginFrame();
            pilot.Feed(f);
            input.EndEvents(dt);
            FeedInterface(w, input);
            w.Frame(dt);
            if (w.activeSceneName() != "LavaLevel") break;  // game over
            if (auto* c = w.FindObjectOfType<vorlan::VorlanControl>(); c && c->rb) {
                if (std::fabs(c->rb->position().x - stillX) > 1) {
                    stillX = c->rb->position().x;
                    stillSince = f;
                } else if (f - stillSince > kGiveUpFrames) {
                    break;
                }
            }
            if (f % 300 == 0 || (f % 30 == 0 && std::getenv("VORLAN_LAVA_TRAIL"))) {
                if (auto* c = w.FindObjectOfType<vorlan::VorlanControl>(); c && c->rb) {
                    trail << "  t=" << f / 60 << "s (" << c->rb->position().x << ", " << c->rb->position().y
                          << ") health " << c->health << " lives " << c->lives << " frame " << f;
                    if (auto* d = w.FindObjectOfType<vorlan::DrillBoss>()) trail << " drill " << d->dieds;
                    if (auto* b = w.FindObjectOfType<vorlan::EMagmaBoss>(); b && b->eh.get())
                        trail << " beast " << b->eh.get()->health;
                    trail << "\n";
                }
            }
        }
        if (std::getenv("VORLAN_LAVA_TRAIL")) std::cout << trail.str();
        if (vorlan::FinishLevel::finishes == before) recorder.Save(ReplayPath(r).string() + ".failed");
        ASSERT_GT(vorlan::FinishLevel::finishes, before) << RunName(r) << ": the pilot did not finish\n"
                                                         << trail.str();
        // A second more, so the victory screen is up when the replay ends.
        for (int i = 0; i < 60; ++i, ++f) {
            input.BeginFrame();
            input.EndEvents(dt);
            FeedInterface(w, input);
            w.Frame(dt);
        }
        ASSERT_TRUE(recorder.Save(ReplayPath(r).string()));
        std::ofstream(ReplayPath(r).string() + ".frames") << f << "\n";
    }
};

// The replays are played, each once, by the campaign test
// (tests/flow/chain/CampaignTest.cpp): to the victory screen, the drill fallen
// and the beast dead. This writes them again.
TEST_P(LavaRun, DISABLED_RecordsTheRunToTheVictoryScreen) {
    if (!std::getenv("VORLAN_RECORD_LAVA_RUNS")) GTEST_SKIP() << "records only with VORLAN_RECORD_LAVA_RUNS=1";
    Record(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Replays, LavaRun, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return RunName(info.param); });

}  // namespace
}  // namespace engine
