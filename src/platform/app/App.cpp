/*
 * Starts the game, runs it frame by frame and shuts it down. RunApp opens the log and the settings
 * store, creates the display, finds the game data, then builds the world with its sound, input and
 * first scene. It hands borrowed pointers to Loop, which on each pass gathers input, steps or
 * redraws the world and presents the result until a quit request or the frame limit. Window and
 * application events pass through HandleAppEvent, which turns them into world notifications,
 * muting and settings saves. The order matters: settings are open before the window place is read,
 * and the world is gone before the display and SDL.
 */
#include "App.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DevTools.h"
#include "LogFile.h"
#include "RunReport.h"
#include "UiBridge.h"
#include "WindowPlace.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MusicCache.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneCheck.h"
#include "platform/core/World.h"
#include "platform/input/ControllerMappings.h"
#include "platform/input/Input.h"
#include "platform/input/InputBot.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/Rebinding.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiTargets.h"

namespace engine {

namespace fs = std::filesystem;

// An explicit override is returned unchecked, so a wrong one only shows up when project.json fails
// to load. Otherwise the first candidate holding project.json wins, and an empty result means none
// did.
std::string FindAssetDir(const std::string& override, const std::string& exe, const std::string& dataFromBin,
                         std::vector<std::string>* tried) {
    if (!override.empty()) return override;
    const fs::path dir = fs::path(exe).parent_path();
    std::vector<fs::path> places;
    // With the program in /opt/game/bin and "../share/game" as `dataFromBin`, this gives
    // /opt/game/share/game. It is tried before the assets folder beside the program.
    if (!dataFromBin.empty()) places.push_back((dir / dataFromBin).lexically_normal());
    places.push_back(dir / "assets");
    for (const fs::path& p : places) {
        // The error code keeps exists() from throwing, so a folder that cannot be read counts as
        // one without data.
        std::error_code ec;
        if (fs::exists(p / "project.json", ec)) return p.string();
        if (tried) tried->push_back(p.string());
    }
    return {};
}

// `display` may be null, in which case the full-screen toggle is ignored. Keys are looked at here
// for that toggle alone.
void HandleAppEvent(const void* sdlEvent, World& world, Display* display) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    auto mute = [&world](bool on) {
        // Nothing plays on while the player cannot see the game.
        if (AudioSystem* a = world.FindSubsystem<AudioSystem>(); a && a->initialized()) a->device().SetMuted(on);
    };
    switch (e.type) {
        case SDL_QUIT: world.RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND:
            world.NotifyApplicationPause(true);
            // Saved on the way out because a mobile system may end a background application
            // without another event.
            Prefs::SaveIfDirty();
            break;
        case SDL_APP_DIDENTERFOREGROUND: world.NotifyApplicationPause(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    world.NotifyApplicationFocus(false);
                    Prefs::SaveIfDirty();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: world.NotifyApplicationFocus(true); break;
                // Losing focus alone does not mute here; being minimised or hidden does, and also
                // pauses. Restoring or showing the window undoes both.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    mute(true);
                    world.NotifyApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    mute(false);
                    world.NotifyApplicationPause(false);
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (display && SdlIsFullscreenToggle(&e)) display->ToggleFullscreen();
            break;
        default: break;
    }
}

namespace {

using Clock = std::chrono::steady_clock;

// Headless wins over full screen. A headless run that must deliver a screenshot still needs
// something drawn, hence Offscreen instead of Headless.
DisplayMode ModeFor(const AppOptions& opt) {
    if (opt.headless) return opt.screenshot.empty() ? DisplayMode::Headless : DisplayMode::Offscreen;
    return opt.fullscreen ? DisplayMode::Fullscreen : DisplayMode::Windowed;
}

// Holds what a run needs without owning the objects behind its pointers; they must outlive Run. A
// null player, bot or dev means that feature is off, but `input` must be set because Run uses it
// unchecked.
struct Loop {
    Loop(const AppOptions& o, World& w) : opt(o), world(w) {}
    const AppOptions& opt;
    World& world;
    Display* display = nullptr;
    bool sdlEvents = false;
    Input* input = nullptr;
    InputPlayer* player = nullptr;
    InputBot* bot = nullptr;
    DevTools* dev = nullptr;  // only with --dev
    std::vector<InputEvent> scratch;
    std::vector<UiRect> targets;
    std::vector<BotRect> tappable;

    // The bot taps what the last frame laid out.
    void FeedBot() {
        // Emptied first so that without a UISystem the bot gets an empty list, not the targets of
        // an earlier frame.
        tappable.clear();
        if (UISystem* ui = world.FindSubsystem<UISystem>()) {
            CollectTapTargets(world, *ui, targets);
            for (const UiRect& r : targets) tappable.push_back({r.x, r.y, r.w, r.h});
        }
        bot->Feed(*input, tappable);
    }
    RunReport report;
    bool deterministic = false;

    // Window and application events; input events go to the input layer.
    void PumpEvents() {
        if (!sdlEvents) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (player || bot) {
                // A replay or the bot owns the input; devices are still opened and closed.
                scratch.clear();
                SdlInputTranslate(&e, display->pixelWidth(), display->pixelHeight(), scratch);
            } else {
                SdlInputHandle(&e, *input);
            }
            // Runs whoever owns the input, so closing the window or toggling full screen also
            // works during a replay or a bot run.
            HandleAppEvent(&e, world, display);
            if (dev) dev->OnSdlEvent(&e);
            if (e.type == SDL_WINDOWEVENT) RememberPlace();
        }
    }

    // The windowed place, followed as it changes, so a run that ends full
    // screen still keeps the window it came from.
    WindowPlace place;
    // Each early return leaves `place` as it was, so the last usable windowed rectangle survives
    // full screen and minimising.
    void RememberPlace() {
        int x = 0, y = 0, w = 0, h = 0;
        if (!display || display->fullscreen() || !display->WindowRect(x, y, w, h)) return;
        if (w < WindowPlace::kMinWidth || h < WindowPlace::kMinHeight) return;  // minimised or tiny
        place.known = place.hasPosition = true;
        place.x = x, place.y = y, place.width = w, place.height = h;
    }

    // Events must arrive between BeginFrame and EndEvents, and the interface is fed after that,
    // before the world steps. If both a player and a bot are set, the player feeds the input. A
    // negative frame limit runs until a quit is requested.
    void Run() {
        auto last = Clock::now();
        for (int64_t frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
            auto start = Clock::now();
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            // The first frame has no earlier one to measure, so its difference would be almost
            // zero. It takes the nominal step instead, 1/60 s at a target rate of 60;
            // deterministic runs use that step throughout, so machine speed does not change their
            // time.
            if (deterministic || frame == 0) dt = 1.0f / static_cast<float>(world.time().targetFrameRate);
            input->BeginFrame();
            PumpEvents();
            if (player) player->Feed(*input);
            else if (bot) FeedBot();
            input->EndEvents(dt);
            FeedInterface(world, *input);
            DevTools::Step step{true, dt};
            if (dev) step = dev->Decide(*input, dt);
            // Without dev tools `step` keeps its default and the world advances each time. When
            // they hold the frame, the scene is drawn again and no call to Frame is made.
            if (step.frame) world.Frame(step.dt);
            else world.Redraw();
            // Known before Present so the screenshot request can still catch this frame. With a
            // limit of 3, frame 2 is the last, since 2 + 1 equals 3.
            bool lastFrame = world.quitRequested() || (opt.frames >= 0 && frame + 1 == opt.frames);
            if (lastFrame && display && !opt.screenshot.empty()) display->RequestScreenshot(opt.screenshot);
            if (display) display->Present();
            // Taken before pacing, so the report shows the cost of the work and not the wait. `dt`
            // runs from start to start and does include that wait.
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            report.AddFrame(ms);
            if (dev) dev->AfterFrame(ms);
            // Checked only here, so the frame in which a quit was requested is still presented and
            // counted.
            if (world.quitRequested()) break;
            // Headless and deterministic runs go as fast as they can.
            if (display && !opt.headless && !deterministic) display->PaceFrame(world.time().targetFrameRate);
        }
    }
};

}  // namespace

// Returns 0 after a good run, 2 when the replay cannot be loaded, and 1 for other start failures
// or when the recording or report cannot be written. Otherwise a non-zero quit status from the
// world is passed on.
int RunApp(const AppOptions& opt, const std::string& argv0, const std::string& dataFromBin,
           const std::string& version) {
    if (opt.verbose) log::SetLevel(LogLevel::Debug);
    OpenLogFile();
    // Has to come before the display is created, since SDL picks its video driver when video
    // starts.
    if (opt.headless && !opt.screenshot.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
    if (opt.seed || opt.bot) {
        // A seeded run starts from the same store every time and leaves the
        // player's own alone (the bot may well start a new game): it reads
        // --data-dir's settings, or none, and writes nothing back.
        std::string from = opt.dataDir.empty() ? std::string() : SettingsPath(opt.dataDir);
        Prefs::Instance().OpenInMemory(from);
        log::Info("seeded run: stored settings ", from.empty() ? std::string("start empty") : "read from " + from,
                  " and are not written back");
    } else {
        Prefs::Open(SettingsPath(dataDir));
    }
    // A real window comes back where the player left it; flags given now win.
    bool window = !opt.headless;
    // Needs the store opened above. A headless run gets an empty place, so a remembered window has
    // no effect on its size.
    WindowPlace place = window ? LoadWindowPlace(Prefs::Instance()) : WindowPlace{};
    DisplaySettings ds;
    ds.mode = ModeFor(opt);
    // The remembered full screen counts only when neither window flag was given.
    if (window && !opt.windowed && !opt.fullscreen && place.fullscreen) ds.mode = DisplayMode::Fullscreen;
    if (place.known) ds.width = place.width, ds.height = place.height;
    if (place.hasPosition) ds.positioned = true, ds.x = place.x, ds.y = place.y;
    // A requested size also drops the remembered position. With 1600 by 900 at (100, 50) stored
    // and 1280 by 720 requested, the window opens at 1280 by 720 without that position.
    if (opt.width > 0) ds.width = opt.width, ds.height = opt.height, ds.positioned = false;
    std::string err;
    std::unique_ptr<Display> display = Display::Create(ds, err);
    if (!display) {
        log::Error(err);
        return 1;
    }
    bool sdlEvents = !opt.headless || ds.mode == DisplayMode::Offscreen;
    if (sdlEvents && SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log::Warn("no events or controllers: ", SDL_GetError());
        // Controller support may be what failed, so events are tried alone; the window can then
        // still be closed and the keyboard read.
        sdlEvents = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    int status = 0;
    {
        // This scope destroys the world, the input and their helpers while the display and SDL are
        // still up.
        World world;
        std::error_code ec;
        // Resolves links, so a program started through a symlink looks for data beside the real
        // binary. Where /proc is not available, argv[0] stands in.
        fs::path exe = fs::canonical("/proc/self/exe", ec);
        if (ec) exe = fs::absolute(argv0, ec);
        std::vector<std::string> tried;
        std::string assets = FindAssetDir(opt.assetDir, exe.string(), dataFromBin, &tried);
        if (assets.empty()) {
            std::string where;
            for (const std::string& t : tried) where += (where.empty() ? "" : " and ") + t;
            log::Error("cannot start: no game data beside ", exe.string(), " (looked in ", where,
                       "); give the data folder with --assets DIR");
            return 1;
        }
        world.SetAssetRoot(assets);
        if (!world.settings().LoadFile(world.AssetPath("project.json"), err)) {
            log::Error("cannot start: ", err);
            return 1;
        }
        auto& s = world.settings();
        world.time().fixedDeltaTime = s.fixedDeltaTime;
        world.time().maximumDeltaTime = s.maximumDeltaTime;
        world.time().targetFrameRate = s.targetFrameRate;
        Loop loop(opt, world);
        // Set up before the first scene loads, so that scene is checked too.
        if (opt.dev) {
            loop.dev = &world.GetSubsystem<DevTools>();
            // Every problem of a scene at once, one line each, before it is built.
            world.SetSceneCheck([&world](const std::string& text, const std::string& file) {
                for (const std::string& line : CheckSceneText(text, file, world, world.settings()))
                    log::Warn(line);
            });
        }
        loop.display = display.get();
        loop.sdlEvents = sdlEvents;
        if (opt.seed || opt.bot) {
            // The seed wins over the bot's number for the game's randomness. With seed 7 and bot
            // 3, Random gets 7 while the bot itself is still built with 3.
            Random::Seed(opt.seed ? *opt.seed : *opt.bot);
            loop.deterministic = true;
        } else {
            Random::Seed(static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
        }
        log::Info("version ", version, ", data from ", assets);
        // Installed beside the data; in the source tree, the packaging's copy.
        for (const char* icon : {"/../icon.png", "/../packaging/icons/vorlan-256.png"})
            if (display->SetIcon(assets + icon)) break;
        // A headless run without a screenshot shows nothing to anyone.
        world.GetSubsystem<RenderSystem>().SetDrawing(ds.mode != DisplayMode::Headless);
        AttachInterfacePainter(world);
        if (!opt.headless) AudioSystem::SetMusicCacheDir(music_cache::DefaultDir());
        world.GetSubsystem<AudioSystem>().Init(opt.headless ? AudioBackend::Silent : AudioBackend::Device);

        Input input;
        input.MakeCurrent();
        InputBindings bindings = InputBindings::Load(s.Section("input"), world.AssetPath("project.json") + " input",
                                                     dataDir + "/bindings.json");
        // Handed over before the player's stored changes are applied, so the defaults do not
        // include them.
        input.SetDefaultBindings(bindings);
        ApplyStoredBindings(Prefs::Instance(), bindings);  // the controls page's rebinding
        input.SetBindings(std::move(bindings));
        if (sdlEvents) {
            std::string configDir = DefaultConfigDir();
            // An empty config folder is passed on as an empty path; adding the file name would
            // point at the root of the file system.
            SdlInputInit(LoadControllerMappings(world.AssetPath("input/controllers.txt"),
                                                configDir.empty() ? configDir : configDir + "/controllers.txt"));
        }
        input.Apply(InputEvent::MakeScreenSize(display->pixelWidth(), display->pixelHeight()));
        loop.input = &input;
        std::unique_ptr<InputPlayer> player;
        if (!opt.replay.empty()) {
            InputTimeline timeline;
            if (!timeline.Load(opt.replay)) {
                log::Error("cannot replay ", opt.replay);
                return 2;
            }
            player = std::make_unique<InputPlayer>(std::move(timeline));
            loop.player = player.get();
        }
        std::unique_ptr<InputBot> bot;
        if (opt.bot) {
            bot = std::make_unique<InputBot>(*opt.bot);
            loop.bot = bot.get();
        }
        // Attached before the scene loads and the loop starts, so input from the first frame on
        // can be recorded.
        std::unique_ptr<InputRecorder> recorder;
        if (!opt.record.empty()) recorder = std::make_unique<InputRecorder>(input);

        std::string first = opt.scene;
        if (first.empty()) {
            if (s.buildList.empty()) {
                log::Error("cannot start: the build list in ", world.AssetPath("project.json"), " is empty");
                return 1;
            }
            first = s.buildList.front();
        }
        if (!world.LoadSceneNow(first)) {
            log::Error("cannot start: the scene \"", first, "\" did not load");
            return 1;
        }
        // The stored place goes in first. If the run starts in full screen, RememberPlace changes
        // nothing and the old windowed rectangle is kept for next time.
        loop.place = place;
        loop.RememberPlace();
        loop.Run();
        world.NotifyApplicationQuit();
        if (world.quitStatus()) status = world.quitStatus();
        if (window) {
            loop.place.fullscreen = display->fullscreen();
            StoreWindowPlace(Prefs::Instance(), loop.place);
        }
        // Comes after the quit notification and the window place, so settings changed by either
        // are written too.
        Prefs::SaveIfDirty();
        if (recorder && !recorder->Save(opt.record)) status = 1;
        recorder.reset();
        if (sdlEvents) SdlInputShutdown();
        // What synthesis cost and where: the load's thread should make none.
        ClipCache& clips = world.GetSubsystem<AudioSystem>().clips();
        // The callback holds a reference into the world's audio system. It is registered just for
        // the report and must be removed before the world is destroyed.
        RunReport::Register("sounds", [&clips] {
            return nlohmann::json{{"effectsMade", clips.effectsMade()},
                                  {"effectsMadeOnMainThread", clips.effectsMadeHere()}};
        });
        if (!opt.report.empty() && !loop.report.Write(opt.report, world)) status = 1;
        RunReport::Unregister("sounds");
    }
    // Released explicitly because it would otherwise live until the function returns, which is
    // after SDL_Quit.
    display.reset();
    if (sdlEvents) SDL_Quit();
    return status;
}

}  // namespace engine
