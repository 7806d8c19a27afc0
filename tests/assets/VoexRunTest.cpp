// Voex played to its finish from recorded input, on each mech: the dunes, the quicksand, the canyon, the cactus field, the ruins, the
// first shark, the descent and the second shark, then the walk-off into the
// finish. The recordings were made by the player below (VORLAN_RECORD_VOEX=1
// plays it and rewrites them). In CI they are played, each once, by the
// campaign test (tests/flow/chain/CampaignTest.cpp: the finish, both sharks
// dead), so this test is disabled: run it with --gtest_also_run_disabled_tests
// to record, or to replay and print the fight times. A new recording is
// played in CI once it is named in that test's RecordingsFor().
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "HeadlessLevel.h"
#include "bosses/ESandShark.h"
#include "bosses/TurnOnSandShark.h"
#include "enemies/E_AmmoCrate.h"
#include "enemies/EnemyHealth.h"
#include "flow/LevelFinish.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Run {
    const char* mech;
    bool hard;
    const char* file;
};
void PrintTo(const Run& r, std::ostream* os) { *os << r.file; }

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 60 * 16;  // 16 minutes of play at most

// A tester who knows the level: walks right firing, jumps now and then and
// often in quicksand, and in a shark's arena holds a spot left of where it
// surfaces, facing it, jumps its fin and stands off its eruption.
class Player {
public:
    bool fighting = false;
    void Frame(World& w, Input& in, int f) {
        auto* c = w.FindObjectOfType<vorlan::VorlanControl>();
        if (!c || !c->rb) return;
        const Vec2 p = c->rb->position();
        Fight fight = Arena(w);
        fighting = fight.on;
        bool right = true, left = false, jump = false;
        if (fight.on) {
            right = left = false;
            const float spot = fight.spot;
            if (p.x > spot + 1.5f) {
                facingRightFrames_ = 0;
                left = true;
            } else if (p.x < spot - 2.5f) {
                right = true;
            } else if (facingRightFrames_ < 4) {
                right = true;
                ++facingRightFrames_;
            }
            if (fight.finNear) jump = true;
        } else {
            facingRightFrames_ = 0;
            jump = (f % 45) == 0;
            // a death pit just ahead: jump it (read from the scene, not by a physics
            // query, which would change the run a replay plays back)
            if (pits_.empty()) FindPits(w);
            for (const Pit& pit : pits_)
                if (p.x > pit.left - 3.5f && p.x < pit.right + 0.5f && p.y > pit.y) pitHold_ = std::max(pitHold_, 2);
            if (pitHold_ > 0) {
                --pitHold_;  // jump and hold it: the Phoenix hovers across
                jump = true;
            }
            if (c->myFloorType == vorlan::FloorType::sand) jump = (f % 12) == 0;
            // stuck behind something: jump harder and more often
            if (p.x < bestX_ + 0.05f) ++stuck_;
            else {
                stuck_ = 0;
                bestX_ = p.x;
            }
            // held up against something (a cactus side): back off a step, then on again
            if (stuck_ > 40 && stuck_ <= 60) {
                right = false;
                left = true;
                jump = false;
            }
            if (stuck_ > 60) {
                stuck_ = 0;
                jump = true;
            }
        }
        // an ammunition crate close ahead: stand and shoot it open
        if (Aim(w, in, *c, f, fight.on) && !fight.on) right = false;
        // a loaded gun in the other slot while the pistol is up: switch to it
        const bool large = c->myVorlanSize == vorlan::VorlanSize::Large;
        const vorlan::GunType a = large ? c->bType : c->pType, b = large ? c->bType2 : c->pType2;
        const auto loaded = [&](vorlan::GunType g) {
            return g != vorlan::GunType::Pistol && c->bullets[static_cast<size_t>(g)] > 0;
        };
        const bool wantSwitch = c->CurrentGun() == vorlan::GunType::Pistol && (loaded(a) || loaded(b)) && f > switchedAt_ + 30;
        if (wantSwitch) switchedAt_ = f;
        Hold(in, Key::C, wantSwitch, switch_);
        // the special, once full, is for the sharks
        Hold(in, Key::K, fight.on && sharkUp_ && c->special1Timer >= 1 && !special_, special_);
        Hold(in, Key::RightArrow, right, right_);
        Hold(in, Key::LeftArrow, left, left_);
        Hold(in, Key::Space, jump || (jumpHeld_ > 0 && jumpHeld_ < 8), space_);
        if (pitHold_ > 0) jumpHeld_ = 1;
        jumpHeld_ = jump ? 1 : (jumpHeld_ > 0 ? jumpHeld_ + 1 : 0);
        // fire, let go a frame in twelve (the cannon fires on release)
        // (in a fight only while the shark is up: the shots are for it)
        // Out of a fight only at something ahead: a gun from a crate stays loaded for the arena.
        Hold(in, Key::J, f % 12 != 0 && (fight.on ? sharkUp_ || crateAim_ : targetAhead_), fire_);
    }

private:
    // Turns the aim (15 degrees a step, a quarter of the screen a step from the
    // first press) onto the nearest thing ahead worth a shot: in a fight the
    // shark when it is up, else an enemy or a crate.
    // True while an ammunition crate stands close ahead.
    bool Aim(World& w, Input& in, vorlan::VorlanControl& c, int f, bool fight) {
        // A click in the middle of the screen first: the aim counts its steps from there.
        if (clickedAt_ < 0) {
            if (c.beamingIn || !c.isActiveAndEnabled() || f < 120) return false;
            in.Apply(InputEvent::MakeScreenSize(1280, 720));
            in.Apply(InputEvent::MakeMouseMove({640, 360}));
            in.Apply(InputEvent::MakeMouseButton(0, true));
            clickedAt_ = f;
            return false;
        }
        if (f == clickedAt_ + 1) in.Apply(InputEvent::MakeMouseButton(0, false));
        const Vec2 me = c.rb->position();
        const Vec2 gun{me.x, me.y + 0.8f};
        int steps = 0;
        bool found = false, crate = false;
        sharkUp_ = crateAim_ = false;
        if (fight) {
            std::vector<vorlan::ESandShark*> sharks;
            w.FindObjectsOfType(sharks);
            for (auto* s : sharks) {
                if (s->dead) continue;
                const Vec3 p = s->model ? s->model.get()->transform().position() : s->transform().position();
                const float floorY = s->firstTime ? -2.0f : -50.0f;
                if (p.y < floorY - 4) continue;  // under the sand: keep the last aim
                steps = StepsTo(gun, {p.x, std::max(p.y + 2.0f, floorY + 1.5f)});  // its middle, not the sand
                found = sharkUp_ = true;
            }
        }
        if (!found) {
            float best = 1e9f;
            for (vorlan::EnemyHealth* e : vorlan::EnemyHealth::Pool) {
                if (!e || e->dead || e->health <= 0 || !e->gameObject().activeInHierarchy()) continue;
                const Vec3 p = e->transform().position();
                const float dx = p.x - me.x, dy = p.y - gun.y;
                if (dx < 1 || dx > 16 || std::fabs(dy) > 9 || dx >= best) continue;
                best = dx;
                steps = StepsTo(gun, {p.x, p.y});
                found = true;
                crateAim_ = e->GetComponent<vorlan::E_AmmoCrate>() != nullptr;
                crate = dx < 7 && crateAim_;
            }
        }
        targetAhead_ = found;
        if (!found && fight) return false;
        if (steps != aim_) {
            aim_ = steps;
            in.Apply(InputEvent::MakeMouseMove({640, 360 + 180.0f * steps}));
        }
        return crate;
    }
    static int StepsTo(Vec2 from, Vec2 to) {
        const float deg = std::atan2(to.y - from.y, std::max(to.x - from.x, 0.5f)) * 57.29578f;
        return std::clamp(static_cast<int>(std::lround(deg / 15)), -1, 3);
    }
    struct Fight {
        bool on = false;
        float spot = 0;
        bool finNear = false;
    };
    Fight Arena(World& w) {
        Fight out;
        std::vector<vorlan::TurnOnSandShark*> triggers;
        w.FindObjectsOfType(triggers, true);
        for (auto* t : triggers) {
            Object* s = t->sandShark.get();
            auto* shark = s ? s->GetComponent<vorlan::ESandShark>() : nullptr;
            auto* h = s ? s->GetComponent<vorlan::EnemyHealth>() : nullptr;
            if (!t->used || !shark || (h && h->dead) || shark->dead) continue;
            out.on = true;
            // the Behemoth stands closer: its cannon shells are slow
            const bool large = vorlan::VorlanControl::_instance &&
                               vorlan::VorlanControl::_instance->myVorlanSize == vorlan::VorlanSize::Large;
            out.spot = (shark->firstTime ? 711.0f : 1031.0f) + (large ? 5.0f : 0.0f);
            if (s->activeInHierarchy() && shark->myState == vorlan::ESandShark::State::swim) {
                auto* c = w.FindObjectOfType<vorlan::VorlanControl>();
                const float dx = s->transform().position().x - c->rb->position().x;
                const float floorY = shark->firstTime ? -2.0f : -50.0f;
                if (dx > -3 && dx < 9 && s->transform().position().y > floorY - 3) out.finNear = true;
            }
        }
        return out;
    }
    void FindPits(World& w) {
        w.ForEachObject([&](Object& o) {
            if (o.CompareTag("DeathBox") && o.name() != "World Bottom") {
                auto* box = o.GetComponent<BoxCollider2D>();
                const float half = box ? box->size.x / 2 : 2;
                const float x = o.transform().position().x;
                pits_.push_back({x - half, x + half, o.transform().position().y});
            }
        });
        if (pits_.empty()) pits_.push_back({1e9f, 1e9f, 0});
    }
    struct Pit {
        float left, right, y;
    };
    std::vector<Pit> pits_;  // the edges and depth of each death pit
    static void Hold(Input& in, Key k, bool want, bool& held) {
        if (want == held) return;
        in.Apply(InputEvent::MakeKey(k, want));
        held = want;
    }
    bool right_ = false, left_ = false, space_ = false, fire_ = false, switch_ = false, special_ = false;
    int aim_ = 0, switchedAt_ = -100, clickedAt_ = -1;
    bool sharkUp_ = false;    // the shark is out of the sand, to be shot
    bool crateAim_ = false;   // the aim is on an ammunition crate
    bool targetAhead_ = false;  // something to shoot at is ahead
    int jumpHeld_ = 0, facingRightFrames_ = 0, stuck_ = 0, pitHold_ = 0;
    float bestX_ = -1e9f;
};

std::string Sharks(World& w) {
    std::ostringstream o;
    std::vector<vorlan::TurnOnSandShark*> triggers;
    w.FindObjectsOfType(triggers, true);
    for (auto* t : triggers) {
        Object* s = t->sandShark.get();
        auto* shark = s ? s->GetComponent<vorlan::ESandShark>() : nullptr;
        if (!shark || !t->used) continue;
        o << " shark" << (shark->firstTime ? 1 : 2) << "=" << (s->activeInHierarchy() ? "on" : "off") << "/"
          << shark->Health() << "/" << shark->ReportedState() << "@" << s->transform().position().x;
    }
    return o.str();
}

// How long each shark fight lasted: from the shark's last coming (a continue
// brings it again, whole) to its death, in seconds of play.
struct FightClock {
    int since[2] = {-1, -1};
    float seconds[2] = {0, 0};
    void Frame(World& w, int f) {
        std::vector<vorlan::ESandShark*> sharks;
        w.FindObjectsOfType(sharks, true);
        for (auto* s : sharks) {
            const int k = s->firstTime ? 0 : 1;
            const bool on = s->gameObject().activeInHierarchy();
            if (on && !s->dead && !was_[k]) since[k] = f;
            if (s->dead && seconds[k] == 0 && since[k] >= 0) seconds[k] = (f - since[k]) * kDt;
            was_[k] = on && !s->dead;
        }
    }

private:
    bool was_[2] = {false, false};
};

class VoexRun : public ::testing::TestWithParam<Run>, protected test::HeadlessLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Open("voexrun_" + std::string(GetParam().file)));
        Prefs::SetString("VorlanType", GetParam().mech);
        Prefs::SetInt("HardMode", GetParam().hard ? 1 : 0);
        Random::Seed(1);
    }
    void TearDown() override { Prefs::DeleteKey("HardMode"); }
    std::string Fixture() const { return std::string(VORLAN_TEST_FIXTURES) + "/app/" + GetParam().file; }
};

TEST_P(VoexRun, DISABLED_TheRecordedRunFinishesVoexWithBothSharksDead) {
    const bool record = std::getenv("VORLAN_RECORD_VOEX") != nullptr;
    std::unique_ptr<InputPlayer> replay;
    if (!record) {
        InputTimeline t;
        ASSERT_TRUE(t.Load(Fixture())) << "no recording " << Fixture();
        replay = std::make_unique<InputPlayer>(std::move(t));
    }
    ASSERT_TRUE(w.LoadSceneNow("Voex"));
    std::unique_ptr<InputRecorder> recorder;
    if (record) recorder = std::make_unique<InputRecorder>(input);
    Player bot;
    const int before = vorlan::FinishLevel::finishes;
    std::ostringstream trail;
    int f = 0;
    float farthest = -1e9f;
    int farthestAt = 0;
    int gameOver = 0;
    FightClock clock;
    for (; f < kMaxFrames && vorlan::FinishLevel::finishes == before; ++f) {
        input.BeginFrame();
        if (replay) replay->Feed(input);
        else bot.Frame(w, input, f);
        w.Frame(kDt);
        clock.Frame(w, f);
        if (auto* m = w.FindObjectOfType<vorlan::VorlanControl>(); m && m->rb) {
            if (m->rb->position().x > farthest + 1) {
                farthest = m->rb->position().x;
                farthestAt = f;
            }
            if (replay || bot.fighting) farthestAt = f;  // a fight holds its ground; a replay plays out
            if (f - farthestAt > 60 * 150) break;
            if (m->lives == 0 && m->health <= 0) ++gameOver;
            if (gameOver > 60 * 10) break;  // game over: the garage is next  // stuck for a minute and a half: it will not finish
        }
        auto* c = f % 1200 == 0 ? w.FindObjectOfType<vorlan::VorlanControl>() : nullptr;
        if (c && c->rb)
            trail << "  t=" << f / 60 << "s x=" << c->rb->position().x << " y=" << c->rb->position().y
                  << " health=" << c->health << " lives=" << c->lives << " gun=" << vorlan::GunTypeName(c->CurrentGun())
                  << "/" << c->bullets[static_cast<size_t>(c->CurrentGun())] << Sharks(w) << "\n";
    }
    if (recorder) {
        ASSERT_TRUE(recorder->Save(Fixture()));
    }
    EXPECT_GT(vorlan::FinishLevel::finishes, before) << "never reached the finish\n" << trail.str();
    std::vector<vorlan::ESandShark*> sharks;
    w.FindObjectsOfType(sharks, true);
    ASSERT_EQ(sharks.size(), 2u);
    for (auto* s : sharks) EXPECT_TRUE(s->dead) << (s->firstTime ? "first" : "second") << " shark";
    std::cout << GetParam().file << ": finished in " << f / 60 << " s; fights " << clock.seconds[0] << " s and "
              << clock.seconds[1] << " s\n"
              << trail.str();
}

INSTANTIATE_TEST_SUITE_P(Mechs, VoexRun,
                         ::testing::Values(Run{"Behemoth", false, "voex-behemoth.jsonl"},
                                           Run{"Phoenix", false, "voex-phoenix.jsonl"}),
                         [](const auto& i) {
                             std::string n = i.param.file;
                             n = n.substr(0, n.find('.'));
                             for (char& ch : n) if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace engine
