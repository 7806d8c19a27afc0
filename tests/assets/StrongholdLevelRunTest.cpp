// "Space Scene" played from the hangar deck to the last victory and the
// press of its continue, from checked-in replays: one per mech and one in
// hard mode, through the game's own --replay run.
//
// The replays are recorded by a scripted pilot that plays as a player does:
// it walks on, shoots what is ahead (door buttons, hatch buttons, enemies),
// hops when held up, stands off the reactor and hops its red line, stands
// in the command hall (past the last boss while it sweeps its beam) and hops
// its bursts and swoop, then presses CONTINUE. After a change to the level,
// record them again with
//   VORLAN_RECORD_STRONGHOLD_RUNS=1 build/dev/tests/assets/test_strongholdlevel --gtest_also_run_disabled_tests
// The Behemoth's and the Phoenix's are played in CI by the campaign test
// (tests/flow/chain/CampaignTest.cpp: both bosses down, the finish stored),
// so here they are disabled (--gtest_also_run_disabled_tests plays or records
// them); the hard-mode one is played here.
// (VORLAN_STRONGHOLD_TRAIL=N prints where the mech was every N frames)
// and look at one under Xvfb before checking them in (docs/levels.md).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BossChecks.h"
#include "RunHeadless.h"
#include "bosses/E_Anubis.h"
#include "bosses/E_Reactor.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "flow/LevelFinish.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSeed = 1;
constexpr int kMaxFrames = 60 * 60 * 14;  // fourteen minutes of play at most
constexpr int kGiveUpFrames = 60 * 150;    // no progress for this long, out of the last fight
const char* const kScene = "Space Scene";

struct RunCase {
    const char* mech;
    bool hard;
    const char* file;
};

const RunCase kRuns[] = {{"Behemoth", false, "stronghold-run-behemoth.jsonl"},
                         {"Phoenix", false, "stronghold-run-phoenix.jsonl"},
                         {"Phoenix", true, "stronghold-run-phoenix-hard.jsonl"}};

std::string RunName(const RunCase& r) { return std::string(r.mech) + (r.hard ? "Hard" : ""); }
void PrintTo(const RunCase& r, std::ostream* os) { *os << RunName(r); }

fs::path ReplayPath(const RunCase& r) { return fs::path(VORLAN_TEST_FIXTURES) / "app" / r.file; }

// The garage a player has by the last planet: the guns of this level and
// armour well upgraded from three planets' credits; hard mode opens only
// once the game is finished, with the garage bought out.
const char* const kUpgrades[] = {"HealthUpgrade", "PistolDamage", "LaserDamage",
                                 "HomingDamage",  "SMGDamage",    "SpreadDamage"};
constexpr int kUpgradeLevel = 4, kHardUpgradeLevel = 5;

fs::path MakeDataDir(const RunCase& r) {
    fs::path dir = fs::temp_directory_path() / ("vorlan_strongholdrun_" + RunName(r) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Prefs::Open(SettingsPath(dir.string()));
    Prefs::SetString("VorlanType", r.mech);
    for (const char* key : kUpgrades) Prefs::SetInt(key, r.hard ? kHardUpgradeLevel : kUpgradeLevel);
    if (r.hard) Prefs::SetInt("HardMode", 1);
    Prefs::Save();
    return dir;
}

// ---- the pilot -------------------------------------------------------------

class Pilot {
public:
    static constexpr int kW = 1280, kH = 720;
    static constexpr float kPressX = 640, kPressY = kH / 4.0f;  // the aim can go one step down, three up
    static constexpr float kReach = 18;                         // further ahead is left for later

    // `variant` picks where it stands in the command hall: a player's next try.
    Pilot(World& w, Input& in, int variant) : w_(w), in_(in), hallStand_(kHallStands[variant % kHallTries]) {}
    static constexpr int kHallTries = 6;

    // False once it has pressed CONTINUE and seen the press through.
    bool Feed(int f) {
        auto* mech = vorlan::VorlanControl::_instance.get();
        if (f < kBeamIn || !mech || !mech->rb) return true;
        if (Finished()) return AfterTheFinish(f);
        if (mech->health <= 0) {
            Release();
            return true;
        }
        const Vec2 m = mech->rb->position();
        // The bosses wait switched off until their halls' triggers: where to
        // stand is known before they wake.
        auto* anubis = w_.FindObjectOfType<vorlan::E_Anubis>(true);
        auto* reactor = w_.FindObjectOfType<vorlan::E_Reactor>(true);
        const Object* anchor = w_.Find("Anubis Anchor");
        const bool anubisOn = anubis && anubis->gameObject().activeInHierarchy() && !anubis->dead;
        const bool reactorNear = reactor && !reactor->dead && reactor->Health() > 0 &&
                                 std::fabs(reactor->transform().position().x - m.x) < 30;
        const bool reactorOn = reactorNear && reactor->gameObject().activeInHierarchy();
        const bool inHall = anchor && anubis && !anubis->dead && m.x > anchor->transform().position().x - 12;
        // Where to stand: off the bosses, else on to the right.
        float standX = 1e9f;
        if (inHall) standX = anchor->transform().position().x + hallStand_;
        // Its beam sweeps all of the hall left of and below it: during that
        // attack the mech stands past it, to its right.
        if (inHall && anubisOn && anubis->rand == 2) standX = anchor->transform().position().x + kPastTheBeam;
        if (reactorNear) standX = reactor->transform().position().x - 17;
        mech_ = mech;
        rand_ = anubis ? anubis->rand : -1;
        // What to aim at: the boss under way, else the nearest enemy ahead.
        bool have = false;
        Vec3 aim;
        if (anubisOn) {
            aim = anubis->transform().position();
            have = true;
        } else if (reactorOn) {
            aim = reactor->transform().position() + Vec3{0, 3, 0};
            have = true;
        } else {
            float best = kReach;
            for (vorlan::EnemyHealth* e : vorlan::EnemyHealth::Pool) {
                if (e->health <= 0 || !e->gameObject().activeInHierarchy()) continue;
                const Vec3 p = e->transform().position();
                const float d = p.x - m.x;
                if (d < 0.3f || d > best || std::fabs(p.y - m.y) > 10) continue;
                best = d;
                aim = p;
                have = true;
                targetHealth_ = e->health;
            }
        }
        target_ = have ? aim : Vec3{};
        const Object* gun = mech->gunEnd.get();
        const Vec3 muzzle = gun ? gun->transform().position() : Vec3{m.x + 2, m.y, 0};
        if (down_[0]) muzzleAt_ = {muzzle.x - m.x, muzzle.y - m.y};  // facing right
        const Vec2 front{m.x + muzzleAt_.x, m.y + muzzleAt_.y};
        // Close to what it shoots it waits for it to go (a door, a hatch's
        // button), but not for ever. A button low ahead is shot from where
        // the aim's lowest step meets it: too close, it backs off first.
        bool close = false;
        if (have && !anubisOn && !reactorOn && front.y - aim.y < 2.5f) {  // what is down a pit is passed
            const float dx = aim.x - front.x, drop = front.y - aim.y;
            // Low ahead: where the aim's lowest step meets it; at the muzzle: a few steps off.
            const float need = drop > 0.4f ? drop / std::tan(15 * kDeg2Rad) : dx < 1.2f || backing_ ? 2.5f : 0;
            close = dx < (drop > 0.4f ? need + 0.3f : 5.0f);
            if (dx < need - 0.4f && dx > -0.5f && f - closeSince_ < 360 && !backing_ && turning_ == 0 &&
                mech->IsGrounded())
                backing_ = true;
            // Shot at for a second and not hurt: the aim is swept up and down over it.
            if (f % 60 == 0) {
                wiggle_ = close && targetHealth_ == targetHealthThen_;
                targetHealthThen_ = targetHealth_;
            }
            if (backing_ && dx >= need) {
                backing_ = false;
                turning_ = 3;
            }
        } else {
            backing_ = false;
        }
        if (!close) closeSince_ = f;
        bool walk = m.x < standX && (!close || f - closeSince_ > 360);
        // Past where it should stand (carried on by a walk-in): back to it, then face right again.
        if (m.x > standX + 1.5f && !retreating_) retreating_ = true;
        if (retreating_ && m.x <= standX) {
            retreating_ = false;
            turning_ = 3;
        }
        if (backing_ || retreating_) walk = false;
        if (turning_ > 0) {
            --turning_;
            walk = true;
        }
        Set(Key::LeftArrow, backing_ || retreating_);
        Set(Key::RightArrow, walk);
        // Fire only at something: the guns' ammunition is kept for what is there.
        // A press sets the aim's reference a quarter up the screen; the aim follows a frame later.
        const bool fire = have;
        if (fire != pressed_) {
            if (fire) in_.Apply(InputEvent::MakeMouseMove({kPressX, lastY_ = kPressY}));
            in_.Apply(InputEvent::MakeMouseButton(0, pressed_ = fire));
            if (fire) return true;
        }
        // Aim in the 15-degree steps the mouse gives.
        const float deg = have ? std::atan2(aim.y - muzzle.y, aim.x - muzzle.x) * kRad2Deg : 0;
        float steps = std::clamp(std::round(deg / 15), -1.0f, 3.0f);
        if (wiggle_ && close) steps = (f / 20) % 2 ? -1.0f : 0.0f;
        const float y = std::clamp(kPressY + steps * kH / 4.0f, 1.0f, kH - 1.0f);
        if (y != lastY_) in_.Apply(InputEvent::MakeMouseMove({kPressX, lastY_ = y}));
        // The ammunition of the second gun is kept for the last boss: the
        // pistol everywhere else, the other gun in the command hall.
        const bool large = mech->myVorlanSize == vorlan::VorlanSize::Large;
        const vorlan::GunType cur = mech->CurrentGun();
        const vorlan::GunType other = large ? (mech->bType == mech->bCurrentGun ? mech->bType2 : mech->bType)
                                            : (mech->pType == mech->pCurrentGun ? mech->pType2 : mech->pType);
        const bool wantOther = anubisOn ? cur == vorlan::GunType::Pistol && mech->bullets[static_cast<size_t>(other)] > 0
                                        : cur != vorlan::GunType::Pistol && other == vorlan::GunType::Pistol;
        Set(Key::C, wantOther && f - switchedAt_ > 60 && !down_[5]);
        if (down_[5] && f - switchedAt_ > 60) switchedAt_ = f;
        // The special whenever it may be ready.
        Set(Key::K, f % 120 < 3);

        // Hop when held up, off the reactor's red line and over the last boss's beam and swoop.
        if (std::fabs(m.x - lastX_) > 0.05f || !walk) stuckSince_ = f;
        lastX_ = m.x;
        bool hop = walk && f - stuckSince_ > 20;
        if (reactorOn && reactor->laserState == vorlan::E_Reactor::LaserState::Aiming && lastLaser_ != reactor->laserState)
            hop = true;
        if (reactor) lastLaser_ = reactor->laserState;
        if (anubisOn) {
            const Object* beam = w_.Find("Anubis/Laser");
            const Vec3 b = anubis->transform().position();
            hop = hop || (beam && beam->activeInHierarchy()) ||
                  (anubis->rand == 3 && b.y - m.y < 3.5f && ComingAt(*anubis, m, 6.5f));
            // Its bursts are aimed where the mech stood: hopped over as they come.
            std::vector<vorlan::EnemyBullet*> shots;
            w_.FindObjectsOfType(shots);
            for (const vorlan::EnemyBullet* e : shots) {
                const Vec3 p = e->transform().position();
                const float angle = e->angle * kDeg2Rad;
                const Vec2 to{m.x - p.x, m.y - p.y};
                const bool coming = to.x * std::cos(angle) + to.y * std::sin(angle) > 0;
                if (coming && std::hypot(to.x, to.y) < 6.5f) hop = true;
            }
        }
        if (hop && f > jumpUntil_) {
            Set(Key::Space, true);
            jumpUntil_ = f + 50;
        }
        if (f >= jumpUntil_ - 36) Set(Key::Space, false);
        return true;
    }

    std::string State() const {
        std::ostringstream o;
        o << (down_[0] ? "R" : "") << (down_[4] ? "L" : "") << (down_[1] ? "J" : "") << " aim " << lastY_
          << " gun " << (mech_ ? static_cast<int>(mech_->CurrentGun()) : -1) << " muzzle (" << muzzleAt_.x << ", "
          << muzzleAt_.y << ")" << " rand " << rand_
          << (backing_ ? " backing" : "") << " target (" << target_.x << ", " << target_.y << ")";
        return o.str();
    }

    bool Finished() const {
        auto* fin = w_.FindObjectOfType<vorlan::FinishLevel>();
        return fin && fin->done;
    }

private:
    static constexpr int kBeamIn = 150;
    static constexpr float kHallStands[kHallTries] = {11, 8, 14, 6, 16, 10};
    static constexpr float kPastTheBeam = 32;  // its beam fires from (29, 7) in the hall
    World& w_;
    Input& in_;
    float hallStand_;
    bool pressed_ = false;
    float lastY_ = -1, lastX_ = -1e9f;
    int closeSince_ = 0, stuckSince_ = 0, jumpUntil_ = -1;
    int finishedAt_ = -1;
    vorlan::E_Reactor::LaserState lastLaser_ = vorlan::E_Reactor::LaserState::None;
    Vec2 muzzleAt_{2.5f, 1.0f};
    Vec3 target_;
    const vorlan::VorlanControl* mech_ = nullptr;
    int rand_ = -1;
    bool backing_ = false, retreating_ = false;
    int targetHealth_ = 0, targetHealthThen_ = -1;
    bool wiggle_ = false;
    int turning_ = 0;
    bool down_[6] = {false, false, false, false, false, false};
    int switchedAt_ = -1000;

    // The boss low and closing in on the mech, within `reach` across.
    static bool ComingAt(const vorlan::E_Anubis& a, Vec2 m, float reach) {
        const Vec3 b = a.transform().position();
        const float vx = a.rb ? a.rb->velocity().x : 0;
        return std::fabs(b.x - m.x) < reach && (b.x - m.x) * vx < 0;
    }

    void Set(Key k, bool down) {
        const int i = k == Key::RightArrow ? 0 : k == Key::Space ? 1 : k == Key::K ? 2 : k == Key::Enter ? 3
                      : k == Key::C ? 5 : 4;  // 4: left
        if (down_[i] == down) return;
        down_[i] = down;
        in_.Apply(InputEvent::MakeKey(k, down));
    }
    void Release() {
        Set(Key::C, false);
        Set(Key::RightArrow, false);
        Set(Key::LeftArrow, false);
        Set(Key::Space, false);
        Set(Key::K, false);
    }
    // Over the line: the victory panel comes up; CONTINUE (which has the
    // focus) is pressed, and half a second is played after it (the last
    // boss's wreck is still there, cleared two seconds after the finish).
    bool AfterTheFinish(int f) {
        if (finishedAt_ < 0) {
            finishedAt_ = f;
            Release();
            if (pressed_) in_.Apply(InputEvent::MakeMouseButton(0, pressed_ = false));
        }
        if (f == finishedAt_ + 40) Set(Key::Enter, true);
        if (f == finishedAt_ + 43) Set(Key::Enter, false);
        return f < finishedAt_ + 70;
    }
};

class StrongholdLevel : public ::testing::TestWithParam<RunCase> {
protected:
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;

    // The app's own loop, frame for frame, with the pilot at the keys; true
    // if it pressed CONTINUE, with the replay written.
    bool Record(const RunCase& r, int variant, std::string& trail) {
        dir = MakeDataDir(r);
        World w;
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        if (!w.settings().LoadFile(w.AssetPath("project.json"), err)) return false;
        w.GetSubsystem<RenderSystem>().SetDrawing(false);
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        Random::Seed(kSeed);
        Input input;
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        input.Apply(InputEvent::MakeScreenSize(Pilot::kW, Pilot::kH));
        InputRecorder recorder(input);
        if (!w.LoadSceneNow(kScene)) return false;
        Pilot pilot(w, input, variant);
        const char* trailEvery = std::getenv("VORLAN_STRONGHOLD_TRAIL");
        const int every = trailEvery ? std::max(1, std::atoi(trailEvery)) : 600;
        const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
        std::ostringstream log;
        log << "try " << variant << "\n";
        float bestX = -1e9f;
        int bestSince = 0, f = 0;
        bool more = true;
        for (; f < kMaxFrames && more; ++f) {
            input.BeginFrame();
            more = pilot.Feed(f);
            input.EndEvents(dt);
            FeedInterface(w, input);
            w.Frame(dt);
            if (w.activeSceneName() != kScene) break;  // game over
            auto* c = vorlan::VorlanControl::_instance.get();
            if (!c || !c->rb) continue;
            auto* boss = w.FindObjectOfType<vorlan::E_Anubis>();
            if (c->rb->position().x > bestX + 1 || (boss && !boss->dead)) {  // a fight is not being stuck
                bestX = c->rb->position().x;
                bestSince = f;
            } else if (f - bestSince > kGiveUpFrames && !pilot.Finished()) {
                break;
            }
            if (f % every == 0) {
                auto* a = w.FindObjectOfType<vorlan::E_Anubis>(true);
                auto* re = w.FindObjectOfType<vorlan::E_Reactor>(true);
                log << "  f=" << f << " t=" << f / 60.0f << "s (" << c->rb->position().x << ", " << c->rb->position().y
                    << ") health " << c->health << " lives " << c->lives << " reactor " << (re ? re->Health() : -1)
                    << " anubis " << (a ? a->Health() : -1) << " " << pilot.State() << "\n";
            }
        }
        trail += log.str();
        const bool won = !more && w.activeSceneName() == kScene;
        if (!won) {
            recorder.Save(ReplayPath(r).string() + ".failed");
            return false;
        }
        std::ofstream(ReplayPath(r).string() + ".frames") << f << "\n";
        return recorder.Save(ReplayPath(r).string());
    }
};

TEST_P(StrongholdLevel, TheReplayBeatsBothBossesAndStoresTheFinish) {
    const RunCase& r = GetParam();
    if (std::getenv("VORLAN_RECORD_STRONGHOLD_RUNS")) {
        std::string trail;
        bool won = false;
        for (int t = 0; t < Pilot::kHallTries && !won; ++t) won = Record(r, t, trail);
        if (std::getenv("VORLAN_STRONGHOLD_TRAIL")) std::cout << trail;
        ASSERT_TRUE(won) << RunName(r) << ": the pilot did not finish in " << Pilot::kHallTries << " tries";
    }
    int frames = 0;
    std::ifstream(ReplayPath(r).string() + ".frames") >> frames;
    ASSERT_GT(frames, 0) << "no frame count beside " << ReplayPath(r);

    dir = MakeDataDir(r);
    const fs::path report = dir / "report.json";
    const std::vector<std::string> args = {"--headless", "--assets", VORLAN_ASSETS, "--data-dir", dir.string(),
                                           "--seed", std::to_string(kSeed), "--scene", kScene,
                                           "--replay", ReplayPath(r).string(), "--frames", std::to_string(frames),
                                           "--report", report.string()};
    const int before = vorlan::FinishLevel::finishes;
    const nlohmann::json j = test::RunHeadless(args, report.string());
    EXPECT_EQ(vorlan::FinishLevel::finishes, before + 1) << RunName(r) << " did not reach the finish";
    ASSERT_TRUE(j.is_object());
    // Half a second after CONTINUE: the fade to the epilogue is under way.
    EXPECT_EQ(j["scene"], kScene);
    EXPECT_TRUE(j.contains("victory")) << "the victory screen is up";
    // In hard mode (damage taken doubled) the pilot gets there on its last life.
    if (!r.hard) {
        EXPECT_GE(j["mech"]["lives"].get<int>(), 1) << "finished on the last life";
    }
    ::test::ExpectStrongholdBeaten(j);
    // What the final victory stores: a seeded run keeps its store in memory, still open here.
    EXPECT_EQ(Prefs::GetInt("GameFinish", 0), 1);
    EXPECT_EQ(Prefs::GetInt("BehemothFinish", 0), std::string(r.mech) == "Behemoth" ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("PhoenixFinish", 0), std::string(r.mech) == "Phoenix" ? 1 : 0);
    EXPECT_GE(Prefs::GetInt("LevelsFinished", 0), 4);
}

INSTANTIATE_TEST_SUITE_P(Replays, StrongholdLevel, ::testing::Values(kRuns[2]),
                         [](const auto& info) { return RunName(info.param); });
INSTANTIATE_TEST_SUITE_P(DISABLED_InTheCampaign, StrongholdLevel, ::testing::Values(kRuns[0], kRuns[1]),
                         [](const auto& info) { return RunName(info.param); });

}  // namespace
}  // namespace engine
