// Plays "Caran" as a scripted player and writes what it pressed as a replay:
// through the level holding right, jumping and firing, stopping to shoot what is
// close ahead with the aim turned toward it (down a step for a grunt in front);
// walking onto the lift; at the middle stop taking the second gun and the special,
// firing up at the interceptor, stepping away from red shots about to pass close,
// and off the red sight line, with a jump that tops out as the beam fires. It exits
// 0 only when the finish was crossed, and prints what each beat cost it (hits, health,
// deaths, kills). It runs the app's own loop (the frame time, --seed 1, the recorder),
// so `vorlan --replay` plays the same game; CARAN_PILOT_UPGRADES sets the garage's
// health and damage levels; PILOT_TRACE=S prints the mech every 10 frames for 10 s from S.
//   caran_pilot Behemoth 0 run.jsonl  (mech, hard mode 0/1, output; OUT.frames gets the length
//   of a won run)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "bosses/EInterceptor.h"
#include "common/StoredKeys.h"
#include "enemies/Elevator.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemySpawner.h"
#include "flow/LevelFinish.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/core/Random.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Key.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

using namespace engine;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: caran_pilot Behemoth|Phoenix HARD(0|1) OUT.jsonl\n");
        return 2;
    }
    const std::string mechName = argv[1];
    const bool hard = std::string(argv[2]) == "1";
    World w;
    Input input;
    w.SetAssetRoot(VORLAN_ASSETS);
    std::string err;
    if (!w.settings().LoadFile(w.AssetPath("project.json"), err)) return 1;
    w.time().fixedDeltaTime = w.settings().fixedDeltaTime;
    w.time().maximumDeltaTime = w.settings().maximumDeltaTime;
    w.time().targetFrameRate = w.settings().targetFrameRate;
    w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
    Random::Seed(1);
    w.GetSubsystem<RenderSystem>().SetDrawing(false);
    input.MakeCurrent();
    input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
    const fs::path dir = fs::temp_directory_path() / ("vorlan_caranpilot_" + std::to_string(getpid()));
    fs::create_directories(dir);
    if (!Prefs::Open((dir / "settings.json").string())) return 1;
    Prefs::SetString("VorlanType", mechName);
    // The garage after the training's and a first try's credits.
    for (const char* key : {"HealthUpgrade", "PistolDamage", "LaserDamage", "SMGDamage"})
        Prefs::SetInt(key, std::getenv("CARAN_PILOT_UPGRADES") ? std::atoi(std::getenv("CARAN_PILOT_UPGRADES")) : 0);
    vorlan::keys::HardMode.Set(hard ? 1 : 0);
    input.Apply(InputEvent::MakeScreenSize(1280, 720));
    InputRecorder recorder(input);
    if (!w.LoadSceneNow("Caran")) return 1;

    std::map<engine::Key, bool> held;
    auto press = [&](engine::Key k, bool down) {
        if (held[k] == down) return;
        held[k] = down;
        input.Apply(InputEvent::MakeKey(k, down));
    };
    Object* lift = w.Find("Elevator");
    auto* el = lift->GetComponent<vorlan::Elevator>();
    auto* spawner = w.Find("Spawner Interceptor")->GetComponent<vorlan::EnemySpawner>();
    ObjectRef boss = spawner->enemy;
    auto* finish = w.Find("Finish")->GetComponent<vorlan::FinishLevel>();
    vorlan::EInterceptor::LaserState last = vorlan::EInterceptor::LaserState::None;
    int dodgeUntil = -1, jumpAt = -100;
    constexpr int kLaserJumpDelay = 27;    // frames from the aim to the dodging jump
    constexpr float kShotLookAhead = 0.7f;  // s: how soon a passing shot is stepped away from
    constexpr float kShotMargin = 1.8f;     // how close a shot may pass the mech's centre
    constexpr float kDeckRoom = 2.4f;       // how far from the deck's middle the mech may step
    int aimSteps = 0;
    engine::Key dodgeKey = engine::Key::LeftArrow;
    // What the run met, per beat: hits taken, health lost, deaths, kills (a kill pays credits).
    struct Beat {
        const char* name;
        float endX;
        int hits = 0, lost = 0, deaths = 0, kills = 0;
    };
    Beat beats[] = {{"ridge", 53},   {"road", 141},    {"lake", 217},   {"caves", 330},   {"slopes", 430},
                    {"station", 538}, {"storm", 631}, {"breather", 651}, {"lift", 1e9f}};
    float lastHealth = -1;
    int lastCredits = -1, lastDeaths = 0;
    int f = 0;
    int after = 60;  // frames played once the finish is crossed: the victory screen comes up
    for (; f < 60 * 60 * 9 && after > 0; ++f) {
        if (finish->done) --after;
        input.BeginFrame();
        vorlan::VorlanControl* mech = vorlan::VorlanControl::_instance;
        if (f >= 150 && mech && mech->rb) {
            const float x = mech->rb->position().x;
            const bool onLift = el->goingToMiddle || el->goingToBottom;
            if (!boss.get()) boss = spawner->enemy;
            auto* ic = boss.get() ? boss.get()->GetComponent<vorlan::EInterceptor>() : nullptr;
            const bool fight = onLift && ic && boss.get()->activeSelf();
            const bool large = mech->myVorlanSize == vorlan::VorlanSize::Large;
            // A quick trigger finger on the pistol; the fight's guns are held down.
            const vorlan::GunType current = large ? mech->bCurrentGun : mech->pCurrentGun;
            const vorlan::GunType second = large ? mech->bType2 : mech->pType2;
            const bool onPistol = current == vorlan::GunType::Pistol;
            press(engine::Key::J, fight && !onPistol ? true : f % 6 < 3);
            // In the fight: the second gun while it has ammunition, the special as soon as it is full.
            const bool wantSecond = fight && mech->bullets[static_cast<int>(second)] > 0;
            press(engine::Key::C, f % 20 < 2 && onPistol == wantSecond);
            press(engine::Key::K, fight && ic->amIVisible && mech->special1Timer >= 1 && f % 20 < 2);
            // The nearest enemy ahead: aim at it (a quarter of the screen a step) and,
            // while it is close, stand and shoot it first.
            bool ahead = false;
            float best = 1e9f;
            int steps = 0;
            const Vec2 me = mech->rb->position();
            // What stands on the mech's own level comes first, as a player shoots what is in front.
            for (vorlan::EnemyHealth* e : vorlan::EnemyHealth::Pool) {
                if (!e || e->dead || !e->gameObject().activeInHierarchy()) continue;
                const Vec3 p = e->transform().position();
                const float dx = p.x - x, dy = p.y - (me.y + 0.8f);
                const float rank = dx + (std::fabs(dy) > 4 ? 12 : 0);
                if (dx < 1 || dx > 16 || std::fabs(dy) > 9 || rank >= best) continue;
                best = rank;
                steps = std::clamp(static_cast<int>(std::lround(std::atan2(dy, dx) * 57.29578f / 15)), -1, 3);
                ahead = dx < 11;
            }
            if (fight) {
                // Up at the gunship itself, in the aim's 15-degree steps.
                const Vec3 b = boss.get()->transform().position();
                steps = std::clamp(static_cast<int>(std::lround(std::atan2(b.y - (me.y + 0.8f), b.x - x) * 57.29578f / 15)), 0, 3);
            }
            // An enemy shot about to pass close: where it crosses, to step or jump away from.
            bool threat = false;
            float threatX = 0;
            {
                std::vector<vorlan::EnemyBullet*> shots;
                w.FindObjectsOfType(shots);
                for (vorlan::EnemyBullet* b : shots) {
                    engine::Rigidbody2D* body = b->rb.get();
                    if (!body || !b->gameObject().activeInHierarchy()) continue;
                    const Vec3 p = b->transform().position();
                    const Vec2 v = body->velocity();
                    if (v.x * v.x + v.y * v.y < 0.01f) continue;
                    const Vec2 rel{me.x - p.x, me.y - p.y};
                    const float t = (rel.x * v.x + rel.y * v.y) / (v.x * v.x + v.y * v.y);
                    if (t < 0 || t > kShotLookAhead) continue;
                    const Vec2 pass{p.x + v.x * t, p.y + v.y * t};
                    if (std::hypot(pass.x - me.x, pass.y - me.y) > kShotMargin) continue;
                    threat = true;
                    threatX = pass.x;
                }
            }
            // The Behemoth's shield whenever it is charged and a shot is coming.
            press(engine::Key::F, large && threat && mech->hoverTimer >= 1);
            if (steps != aimSteps) {
                aimSteps = steps;
                input.Apply(InputEvent::MakeMouseMove({640, 180.0f * steps}));
            }
            if (!onLift) {
                press(engine::Key::RightArrow, !ahead || f % 120 >= 100);
                press(engine::Key::LeftArrow, false);
                // Jumps while the way has gaps and steps; the last stretch is walked.
                press(engine::Key::Space, (x < 565 && f % 45 < 2) || (threat && !large && f % 4 < 2));
            } else if (!fight) {
                press(engine::Key::Space, false);
                press(engine::Key::RightArrow, false);
                press(engine::Key::LeftArrow, false);
            } else {
                const float cx = lift->transform().position().x;
                if (ic->laserState == vorlan::EInterceptor::LaserState::Aiming && last != ic->laserState) {
                    // Off the line it draws: toward the deck's far side, and up in a jump
                    // that is at its top when the beam fires a second after the aim.
                    dodgeKey = x > cx ? engine::Key::LeftArrow : engine::Key::RightArrow;
                    dodgeUntil = f + (dodgeKey == engine::Key::LeftArrow ? 36 : 20);
                    jumpAt = f + kLaserJumpDelay;
                }
                last = ic->laserState;
                int stepAway = 0;
                if (threat && f >= dodgeUntil) {
                    stepAway = threatX > x ? -1 : 1;
                    // No room that way on the deck: the other way.
                    if (stepAway < 0 && x < cx - kDeckRoom) stepAway = 1;
                    if (stepAway > 0 && x > cx + kDeckRoom) stepAway = -1;
                }
                const bool dodging = f < dodgeUntil;
                // Between dodges, back to the deck's middle: off the rails, which stop a low shot.
                const bool toMiddleL = !dodging && !stepAway && x > cx + 0.8f;
                const bool toMiddleR = !dodging && !stepAway && x < cx - 0.8f;
                press(engine::Key::LeftArrow, (dodging && dodgeKey == engine::Key::LeftArrow) || toMiddleL || stepAway < 0);
                press(engine::Key::RightArrow,
                      (dodging && dodgeKey == engine::Key::RightArrow) || toMiddleR || stepAway > 0);
                press(engine::Key::Space, f >= jumpAt && f < jumpAt + 3);
            }
        }
        const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
        input.EndEvents(dt);
        FeedInterface(w, input);
        w.Frame(dt);
        if (mech && mech->rb) {
            const float mx = mech->rb->position().x;
            Beat* b = &beats[0];
            while (mx > b->endX) ++b;
            if (lastHealth >= 0 && mech->health < lastHealth && mech->deaths == lastDeaths) {
                ++b->hits;
                b->lost += static_cast<int>(lastHealth - mech->health);
            }
            if (mech->deaths > lastDeaths) ++b->deaths;
            if (lastCredits >= 0 && mech->credits > lastCredits) ++b->kills;
            lastHealth = mech->health;
            lastCredits = mech->credits;
            lastDeaths = mech->deaths;
        }
        if (const char* tr = std::getenv("PILOT_TRACE"); tr && mech && mech->rb && f % 10 == 0 &&
                                                         f / 60 >= std::atoi(tr) && f / 60 < std::atoi(tr) + 10)
            std::printf("  f=%d (%.2f, %.2f) v (%.1f, %.1f) health %.0f gun %d/%d ammo %d special %.2f\n", f,
                        mech->rb->position().x, mech->rb->position().y, mech->rb->velocity().x,
                        mech->rb->velocity().y, static_cast<double>(mech->health),
                        static_cast<int>(mech->pCurrentGun), static_cast<int>(mech->bCurrentGun),
                        mech->bullets[static_cast<int>(mech->myVorlanSize == vorlan::VorlanSize::Large ? mech->bType2 : mech->pType2)],
                        static_cast<double>(mech->special1Timer));
        if (f % 600 == 0 && mech && mech->rb)
            std::printf("t=%ds (%.1f, %.1f) health %.0f deaths %d boss %d\n", f / 60, mech->rb->position().x,
                        mech->rb->position().y, static_cast<double>(mech->health), mech->deaths,
                        boss.get() ? boss.get()->GetComponent<vorlan::EnemyHealth>()->health : -1);
    }
    const bool won = finish->done;
    for (const Beat& b : beats)
        std::printf("%-9s hits %3d lost %5d deaths %d kills %2d\n", b.name, b.hits, b.lost, b.deaths, b.kills);
    // A lost run is kept too, to be watched; only a won one is a replay for the tests.
    recorder.Save(argv[3]);
    if (won) std::ofstream(std::string(argv[3]) + ".frames") << f << "\n";
    std::printf("%s after %d frames (%.1f min), finish %s\n", won ? "victory" : "no victory", f, f / 3600.0,
                finish->done ? "crossed" : "not crossed");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return won ? 0 : 1;
}
