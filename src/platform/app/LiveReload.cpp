/*
 * Picks up changed data files while the game runs and keeps the messages of those that fail. Poll
 * sorts the changed files by folder: art is replaced in place, while the other kinds drop their
 * cached entry and lead to one ReloadScene after the loop. ReloadScene reads the active scene's
 * file, can move its start point to where the mech stands, and loads from that text. DevTools
 * calls Poll each time it decides a frame and draws whatever `errors_` holds.
 */
#include "LiveReload.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/VectorArt.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Relative to the asset root. A folder added here also needs a branch in Poll, which otherwise
// passes over its files.
constexpr const char* kDirs[] = {"scenes", "templates", "art", "anim", "anim/controllers", "sounds", "music"};

// Every warning and error said while alive, for the screen.
class Heard {
public:
    // Puts a tap on the log and keeps the one it replaces, which the destructor restores. The tap
    // holds `this`, so the object must not be copied or moved.
    explicit Heard(std::vector<std::string>& into) : into_(into) {
        previous_ = log::SetTap([this](LogLevel level, std::string_view text) {
            // Errors are kept whatever they say, lower levels only when the text mentions a .json
            // file.
            if (level >= LogLevel::Error || text.find(".json") != std::string_view::npos) into_.emplace_back(text);
        });
    }
    ~Heard() { log::SetTap(std::move(previous_)); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

private:
    std::vector<std::string>& into_;
    log::Tap previous_;
};

// The parse error with its line, or empty when the text is JSON.
std::string JsonError(const std::string& text, const std::string& path) {
    // parse throws on bad text, and the exception's message carries the position that ends up on
    // screen.
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        return j.is_discarded() ? path + ": not JSON" : std::string();
    } catch (const nlohmann::json::parse_error& e) {
        return path + ": " + e.what();
    }
}
}  // namespace

LiveReload::LiveReload(World& world, FileWatcher::Mode mode) : world_(world), watcher_(mode) {}

void LiveReload::StartWatching() {
    // Tried again on each Poll until the world has an asset root, then done just once.
    if (watching_ || world_.assetRoot().empty()) return;
    watching_ = true;
    for (const char* d : kDirs) watcher_.Watch(world_.AssetPath(d));
    log::Info("dev: watching ", world_.assetRoot(), " for changes", watcher_.notifying() ? "" : " (polling)");
}

bool LiveReload::Poll() {
    StartWatching();
    if (!watching_) return false;
    const std::vector<std::string> changed = watcher_.Changed();
    if (changed.empty()) return false;
    bool scene = false, any = false;
    std::vector<std::string> failed;
    const fs::path root = fs::path(world_.assetRoot()).lexically_normal();
    for (const std::string& path : changed) {
        fs::path p(path);
        if (p.extension() != ".json") continue;
        const std::string name = p.stem().string();
        // Both paths are normalised and written with forward slashes, so the folder compares equal
        // to names such as "anim/controllers" on every platform.
        const std::string dir = p.parent_path().lexically_normal().lexically_relative(root).generic_string();
        if (dir == "art") {
            // Art that is not loaded has nothing to replace.
            if (!VectorArt::IsLoaded(name)) continue;
            any = true;
            if (!ReloadArt(name, path)) failed.push_back(path);
            continue;
        }
        std::string text, err;
        if (!ReadTextFile(path, text, err)) continue;  // gone again (an editor's temporary file)
        // Checked before anything is forgotten, so a half-written save does not cost the cached
        // good version.
        if (std::string bad = JsonError(text, path); !bad.empty()) {
            log::Error(bad);
            errors_.assign(1, bad);
            any = true;
            failed.push_back(path);
            continue;
        }
        if (dir == "scenes") {
            if (name != world_.activeSceneName()) continue;
        } else if (dir == "templates") {
            world_.ForgetTemplates();
        } else if (dir == "anim" || dir == "anim/controllers") {
            if (auto* anim = world_.FindSubsystem<AnimationSystem>()) anim->library().Forget(name);
        } else if (dir == "sounds" || dir == "music") {
            if (auto* audio = world_.FindSubsystem<AudioSystem>()) audio->clips().Forget(name);
        } else {
            continue;
        }
        log::Info("dev: ", path, " changed");
        // Only marks the need: several files saved together cause a single scene load.
        scene = any = true;
    }
    if (!any) return false;
    if (scene) {
        if (!ReloadScene(true)) return true;
    } else if (!failed.empty()) {
        return true;  // the errors stay up
    }
    // Art replaced without a scene reload clears old errors here, as ReloadArt does not.
    if (failed.empty()) errors_.clear();
    return true;
}

// False means broken JSON. A file that cannot be read counts as no failure, as in Poll.
bool LiveReload::ReloadArt(const std::string& name, const std::string& path) {
    std::string text, err;
    if (!ReadTextFile(path, text, err)) return true;
    if (std::string bad = JsonError(text, path); !bad.empty()) {
        log::Error(bad, " (the art \"", name, "\" is kept as it was)");
        errors_.assign(1, bad);
        return false;
    }
    VectorArt::Register(VectorArt::Parse(text, path, name));
    log::Info("dev: art \"", name, "\" reloaded");
    ++reloads_;
    return true;
}

bool LiveReload::ReloadScene(bool keepMech) {
    const std::string name = world_.activeSceneName();
    const std::string path = world_.AssetPath("scenes/" + name + ".json");
    std::vector<std::string> heard;
    std::string text, err;
    if (!ReadTextFile(path, text, err)) {
        log::Error(err);
        errors_.assign(1, err);
        return false;
    }
    // The mech is "MAIN" only until its controller names it after its state;
    // its tag stays.
    Object* mech = nullptr;
    // Without `keepMech`, or when neither lookup finds it, `mech` stays null and the file's own
    // "Spawn" is used.
    if (keepMech) mech = world_.FindWithTag("Player");
    if (keepMech && !mech) mech = world_.Find("MAIN");
    // Broken text skips this step, as the parse below would throw, and goes unchanged to
    // LoadSceneFromText.
    if (mech && JsonError(text, path).empty()) {
        // The mech's place becomes the start point, so the level picks up where it was.
        nlohmann::json j = nlohmann::json::parse(text);
        if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
            // Copied now, while the old scene and its mech still exist.
            const Vec3 at = mech->transform().position();
            // Changes only the text in memory; the scene file on disk keeps its "Spawn".
            for (auto& o : j["objects"])
                if (o.is_object() && o.value("name", std::string()) == "Spawn") o["position"] = {at.x, at.y, at.z};
            text = j.dump(1);
        }
    }
    bool ok;
    {
        // The inner block ends the listening before the messages below are logged, so they do not
        // join the list.
        Heard h(heard);
        world_.ForgetTemplates();  // an instance's template may have changed with it
        ok = world_.LoadSceneFromText(text, path);
    }
    if (!ok) {
        // Makes sure a failed load leaves something to show.
        if (heard.empty()) heard.push_back(path + ": the scene did not load");
        errors_ = std::move(heard);
        log::Warn("dev: \"", name, "\" is left running as it was");
        return false;
    }
    errors_.clear();
    ++reloads_;
    // After the load `mech` may point to a destroyed object: it may be tested for null here but
    // not followed.
    log::Info("dev: scene \"", name, "\" reloaded", mech ? " at the mech's position" : "");
    return true;
}

}  // namespace engine
