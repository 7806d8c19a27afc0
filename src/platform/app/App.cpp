#include "App.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "RunReport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/Prefs.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace engine {

namespace fs = std::filesystem;

std::string FindAssetDir(const std::string& override, const std::string& argv0, const std::string& builtIn) {
    auto ok = [](const fs::path& p) {
        std::error_code ec;
        return fs::exists(p / "project.json", ec);
    };
    if (!override.empty()) return override;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    fs::path installed = exe.parent_path().parent_path() / "share" / "vorlan" / "assets";
    if (ok(installed)) return installed.string();
    if (!builtIn.empty() && ok(builtIn)) return builtIn;
    return "assets";
}

namespace {

using Clock = std::chrono::steady_clock;

struct Loop {
    const AppOptions& opt;
    World& world;
    RunReport report;
    bool deterministic = false;

    float FrameTime(Clock::time_point& last) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (deterministic) return 1.0f / static_cast<float>(world.time().targetFrameRate);
        return dt;
    }

    void Pace(Clock::time_point frameStart) {
        // Headless runs go as fast as they can; a window sleeps to its target rate.
        if (opt.headless || deterministic) return;
        auto period = std::chrono::duration<double>(1.0 / std::max(1, world.time().targetFrameRate));
        auto until = frameStart + std::chrono::duration_cast<Clock::duration>(period);
        if (Clock::now() < until) std::this_thread::sleep_until(until);
    }

    void Run() {
        auto last = Clock::now();
        for (int64_t frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
            auto start = Clock::now();
            float dt = frame == 0 ? 1.0f / world.time().targetFrameRate : FrameTime(last);
            if (frame == 0) last = start;
            world.Frame(dt);
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            report.AddFrame(ms);
            if (world.quitRequested()) break;
            Pace(start);
        }
    }
};

}  // namespace

int RunApp(const AppOptions& opt, const std::string& argv0, const std::string& builtInAssets,
           const std::string& version) {
    if (opt.verbose) log::SetLevel(LogLevel::Debug);
    World world;
    std::string assets = FindAssetDir(opt.assetDir, argv0, builtInAssets);
    world.SetAssetRoot(assets);
    std::string err;
    if (!world.settings().LoadFile(world.AssetPath("project.json"), err)) {
        log::Error("cannot start: ", err);
        return 1;
    }
    auto& s = world.settings();
    world.time().fixedDeltaTime = s.fixedDeltaTime;
    world.time().maximumDeltaTime = s.maximumDeltaTime;
    world.time().targetFrameRate = s.targetFrameRate;
    Loop loop{opt, world, {}, false};
    if (opt.seed) {
        Random::Seed(*opt.seed);
        loop.deterministic = true;
    } else {
        Random::Seed(static_cast<uint64_t>(Clock::now().time_since_epoch().count()));
    }
    log::Info("version ", version, ", data from ", assets);
    world.GetSubsystem<AudioSystem>().Init(opt.headless ? AudioBackend::Silent : AudioBackend::Device);
    std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
    Prefs::Open(SettingsPath(dataDir));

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
    loop.Run();
    world.NotifyApplicationQuit();
    Prefs::SaveIfDirty();
    if (!opt.report.empty() && !loop.report.Write(opt.report, world))
        return 1;
    return 0;
}

}  // namespace engine
