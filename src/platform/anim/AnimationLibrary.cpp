/*
 * Finds animation data by name, reading and parsing a file on its first request and answering
 * later ones from a map. Controllers get their clips through the same clip map, so a clip used by
 * several controllers is shared. A changed asset root empties both maps, and the next requests
 * load from the new place.
 */
#include "AnimationLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/anim/ClipParser.h"
#include "platform/anim/ControllerParser.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Animation files are small; anything this big is damaged or not ours.
constexpr std::streamoff kMaxFileBytes = 8 << 20;

bool ValidName(const std::string& name) {
    // Slashes inside a name are allowed, so clips may sit in subfolders; parent steps and absolute
    // paths are not.
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

bool ReadFile(const std::string& path, std::string& out, bool reportMissing) {
    // Opened at the end, so tellg gives the size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (reportMissing) log::Warn(path, ": cannot be read");
        return false;
    }
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) {
        log::Warn(path, ": too large for an animation file; ignored");
        return false;
    }
    in.seekg(0);
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

void AnimationLibrary::SetAssetRoot(std::string root) {
    // The animation system sets the root on each library request; without this return every such
    // call would empty the caches.
    if (root == root_) return;
    root_ = std::move(root);
    // Names are relative to the root, so old entries, failures included, no longer apply. Pointers
    // already handed out keep their data alive.
    clips_.clear();
    controllers_.clear();
}

std::string AnimationLibrary::ClipPath(const std::string& name) const {
    return (root_.empty() ? std::string() : root_ + "/") + "anim/" + name + ".json";
}

std::string AnimationLibrary::ControllerPath(const std::string& name) const {
    return (root_.empty() ? std::string() : root_ + "/") + "anim/controllers/" + name + ".json";
}

ClipPtr AnimationLibrary::Clip(const std::string& name, bool reportMissing) {
    auto it = clips_.find(name);
    // The entry may be null: a name that failed before is not tried again.
    if (it != clips_.end()) return it->second;
    ClipPtr c = LoadClip(name, reportMissing);
    clips_[name] = c;  // a failure is remembered too, so it is reported once
    return c;
}

ControllerPtr AnimationLibrary::Controller(const std::string& name) {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    ControllerPtr c = LoadController(name);
    controllers_[name] = c;
    return c;
}

ClipPtr AnimationLibrary::LoadClip(const std::string& name, bool reportMissing) {
    if (!ValidName(name)) {
        if (!reportMissing) return nullptr;
        log::Warn("animation clip name \"", name, "\" is not a file name under anim/");
        return nullptr;
    }
    std::string path = ClipPath(name), text;
    if (!ReadFile(path, text, reportMissing)) return nullptr;
    return ClipParser::FromText(text, path, name);
}

ControllerPtr AnimationLibrary::LoadController(const std::string& name) {
    if (!ValidName(name)) {
        log::Warn("animator controller name \"", name, "\" is not a file name under anim/controllers/");
        return nullptr;
    }
    std::string path = ControllerPath(name), text;
    if (!ReadFile(path, text, true)) return nullptr;
    // The controller names the state whose clip is missing; one line is enough.
    ClipResolver resolve = [this](const std::string& clip) { return Clip(clip, false); };
    return ControllerParser::FromText(text, path, name, resolve);
}

}  // namespace engine
