// Plays "Caran" as a scripted player and writes what it pressed as a replay:
// through the level holding right, jumping and firing, stopping to shoot what is
// close ahead with the aim turned toward it; walking onto the lift; at the middle
// stop firing up at the interceptor and stepping off its red sight line each time
// it starts to aim. It exits 0 only when the finish was crossed. It runs the app's own
// loop (the frame time, --seed 1, the recorder), so `vorlan --replay` plays the
// same game; CARAN_PILOT_UPGRADES sets the garage's health and damage levels.
//   caran_pilot Behemoth 0 run.jsonl  (mech, hard mode 0/1, output; OUT.frames gets the length)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "bosses/EInterceptor.h"
#include "common/StoredKeys.h"
#include "enemies/Elevator.h"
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
    int dodgeUntil = -1;
    int aimSteps = 0;
    engine::Key dodgeKey = engine::Key::LeftArrow;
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
            press(engine::Key::J, f % 6 < 3);  // a quick trigger finger
            // The nearest enemy ahead: aim at it (a quarter of the screen a step) and,
            // while it is close, stand and shoot it first.
            bool ahead = false;
            float best = 1e9f;
            int steps = 0;
            const Vec2 me = mech->rb->position();
            for (vorlan::EnemyHealth* e : vorlan::EnemyHealth::Pool) {
                if (!e || e->dead || !e->gameObject().activeInHierarchy()) continue;
                const Vec3 p = e->transform().position();
                const float dx = p.x - x, dy = p.y - (me.y + 0.8f);
                if (dx < 1 || dx > 16 || std::fabs(dy) > 9 || dx >= best) continue;
                best = dx;
                steps = std::clamp(static_cast<int>(std::lround(std::atan2(dy, dx) * 57.29578f / 15)), 0, 3);
                ahead = dx < 11;
            }
            if (fight) {
                // Up at the gunship itself, in the aim's 15-degree steps.
                const Vec3 b = boss.get()->transform().position();
                steps = std::clamp(static_cast<int>(std::lround(std::atan2(b.y - (me.y + 0.8f), b.x - x) * 57.29578f / 15)), 0, 3);
            }
            if (steps != aimSteps) {
                aimSteps = steps;
                input.Apply(InputEvent::MakeMouseMove({640, 180.0f * steps}));
            }
            if (!onLift) {
                press(engine::Key::RightArrow, !ahead || f % 120 >= 100);
                press(engine::Key::LeftArrow, false);
                // Jumps while the way has gaps and steps; the last stretch is walked.
                press(engine::Key::Space, x < 565 && f % 45 < 2);
            } else if (!fight) {
                press(engine::Key::Space, false);
                press(engine::Key::RightArrow, false);
                press(engine::Key::LeftArrow, false);
            } else {
                press(engine::Key::Space, false);
                const float cx = lift->transform().position().x;
                if (ic->laserState == vorlan::EInterceptor::LaserState::Aiming && last != ic->laserState) {
                    // Off the line it draws: toward the deck's far side.
                    dodgeKey = x > cx ? engine::Key::LeftArrow : engine::Key::RightArrow;
                    dodgeUntil = f + (dodgeKey == engine::Key::LeftArrow ? 36 : 20);
                }
                last = ic->laserState;
                const bool dodging = f < dodgeUntil;
                // Between dodges, back to the deck's middle: off the rails, which stop a low shot.
                const bool toMiddleL = !dodging && x > cx + 0.8f, toMiddleR = !dodging && x < cx - 0.8f;
                press(engine::Key::LeftArrow, (dodging && dodgeKey == engine::Key::LeftArrow) || toMiddleL);
                press(engine::Key::RightArrow, (dodging && dodgeKey == engine::Key::RightArrow) || toMiddleR);
            }
        }
        const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
        input.EndEvents(dt);
        FeedInterface(w, input);
        w.Frame(dt);
        if (f % 600 == 0 && mech && mech->rb)
            std::printf("t=%ds (%.1f, %.1f) health %.0f deaths %d boss %d\n", f / 60, mech->rb->position().x,
                        mech->rb->position().y, static_cast<double>(mech->health), mech->deaths,
                        boss.get() ? boss.get()->GetComponent<vorlan::EnemyHealth>()->health : -1);
    }
    const bool won = finish->done;
    if (won) {
        recorder.Save(argv[3]);
        std::ofstream(std::string(argv[3]) + ".frames") << f << "\n";
    }
    std::printf("%s after %d frames (%.1f min), finish %s\n", won ? "victory" : "no victory", f, f / 3600.0,
                finish->done ? "crossed" : "not crossed");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return won ? 0 : 1;
}
