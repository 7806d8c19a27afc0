/*
 * Finds a clip by name, building it from its JSON file on the first request and remembering both
 * successes and failures. Get looks in the kept clips, then in the known failures, and only then
 * on disk; Add puts in a finished clip directly. A name is in clips_ or missing_, not in both.
 */
#include "platform/audio/ClipCache.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/DataReader.h"
#include "platform/audio/MusicRenderer.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace engine {

ClipCache::ClipCache(std::string assetRoot) : root_(std::move(assetRoot)) {}

std::shared_ptr<const AudioClip> ClipCache::LoadSound(const std::string& path, const std::string& name) {
    Json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    DataReader reader(path);
    return Synth::RenderClip(name, ParseRecipe(j, reader));
}

std::shared_ptr<const AudioClip> ClipCache::LoadMusic(const std::string& path, const std::string& name) {
    Json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    DataReader reader(path);
    return MusicRenderer::Render(name, ParseMusic(j, reader));
}

std::shared_ptr<const AudioClip> ClipCache::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    namespace fs = std::filesystem;
    // With an error code, a failed file check counts as not found instead of throwing.
    std::error_code ec;
    std::string sound = root_ + "/sounds/" + name + ".json";
    std::string music = root_ + "/music/" + name + ".json";
    std::shared_ptr<const AudioClip> clip;
    // A sound hides music of the same name.
    if (fs::exists(sound, ec)) clip = LoadSound(sound, name);
    else if (fs::exists(music, ec)) clip = LoadMusic(music, name);
    else log::Warn("audio: no sound or music named \"", name, "\" in ", root_, " (plays nothing)");
    // Files that cannot be read or parsed end up here too, so they are not tried again on each
    // request.
    if (!clip) {
        missing_.insert(name);
        return nullptr;
    }
    clips_[name] = clip;
    return clip;
}

void ClipCache::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    missing_.erase(clip->name());
    // std::move is only a cast here; the pointer moves during the assignment, after the key has
    // been read from it.
    clips_[clip->name()] = std::move(clip);
}

}  // namespace engine
