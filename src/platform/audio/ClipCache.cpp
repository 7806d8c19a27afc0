#include "platform/audio/ClipCache.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/DataReader.h"
#include "platform/audio/MusicCache.h"
#include "platform/audio/MusicRenderer.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

bool ReadBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Warn(path, ": cannot be opened");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool ParseText(const std::string& path, const std::string& text, Json& out) {
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        log::Warn(path, ": not valid JSON at byte ", e.byte, " (", e.what(), ")");
        return false;
    } catch (const Json::exception& e) {
        log::Warn(path, ": not valid JSON (", e.what(), ")");
        return false;
    }
    return true;
}

// Runs on the worker when music is async: pure data in, a clip out.
ClipCache::MusicResult RenderMusic(std::string name, MusicPattern pattern, uint64_t key, std::string dir) {
    ClipCache::MusicResult r;
    std::string problem;
    r.clip = music_cache::Read(dir, key, name, &problem);
    if (r.clip) return r;
    if (!problem.empty())
        r.note = "audio: cached music \"" + name + "\" is unusable (" + problem + "), rendered again";
    r.clip = MusicRenderer::Render(name, pattern);
    if (!dir.empty() && r.clip && !music_cache::Write(dir, key, *r.clip) && r.note.empty())
        r.note = "audio: music \"" + name + "\" could not be kept in " + dir;
    return r;
}

}  // namespace

ClipCache::ClipCache(std::string assetRoot) : root_(std::move(assetRoot)) {}

ClipCache::~ClipCache() { WaitAll(); }

void ClipCache::SetSynthesis(Synthesis mode) {
    if (mode == synthesis_) return;
    synthesis_ = mode;
    if (mode == Synthesis::LengthOnly) return;
    for (auto it = clips_.begin(); it != clips_.end();)
        it = it->second->lengthOnly() ? clips_.erase(it) : std::next(it);
}

std::shared_ptr<const AudioClip> ClipCache::LoadSound(const std::string& path, const std::string& name) {
    Json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    DataReader reader(path);
    return Synth::RenderClip(name, ParseRecipe(j, reader));
}

std::shared_ptr<const AudioClip> ClipCache::LoadSoundLength(const std::string& path, const std::string& name) {
    Json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    DataReader reader(path);
    SoundRecipe r = ParseRecipe(j, reader);
    // As many samples as Synth::Render would make.
    const size_t n = static_cast<size_t>(r.Duration() * r.sampleRate);
    const float seconds = r.sampleRate > 0 ? static_cast<float>(n) / static_cast<float>(r.sampleRate) : 0.0f;
    return std::make_shared<const AudioClip>(AudioClip::LengthOnly(name, r.sampleRate, seconds));
}

std::shared_ptr<const AudioClip> ClipCache::LoadMusic(const std::string& path, const std::string& name) {
    Json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    DataReader reader(path);
    return MusicRenderer::Render(name, ParseMusic(j, reader));
}

void ClipCache::StartMusic(const std::string& path, const std::string& name) {
    std::string bytes;
    Json j;
    if (!ReadBytes(path, bytes) || !ParseText(path, bytes, j)) {
        missing_.insert(name);
        return;
    }
    DataReader reader(path);  // data problems are logged here, on the main thread
    MusicPattern pattern = ParseMusic(j, reader);
    if (synthesis_ == Synthesis::LengthOnly) {
        clips_[name] = std::make_shared<const AudioClip>(
            AudioClip::LengthOnly(name, pattern.sampleRate, MusicRenderer::Length(pattern)));
        return;
    }
    uint64_t key = music_cache::ContentKey(bytes);
    if (asyncMusic_) {
        pending_[name] = std::async(std::launch::async, RenderMusic, name, std::move(pattern), key, diskDir_);
        return;
    }
    Collect(name, RenderMusic(name, std::move(pattern), key, diskDir_));
}

void ClipCache::Collect(const std::string& name, MusicResult r) {
    if (!r.note.empty()) log::Warn(r.note);
    if (r.clip) clips_[name] = std::move(r.clip);
    else missing_.insert(name);
}

std::shared_ptr<const AudioClip> ClipCache::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missing_.count(name) || pending_.count(name)) return nullptr;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string sound = root_ + "/sounds/" + name + ".json";
    std::string music = root_ + "/music/" + name + ".json";
    if (fs::exists(sound, ec)) {
        auto clip = synthesis_ == Synthesis::LengthOnly ? LoadSoundLength(sound, name) : LoadSound(sound, name);
        if (!clip) {
            missing_.insert(name);
            return nullptr;
        }
        clips_[name] = clip;
        return clip;
    }
    if (fs::exists(music, ec)) {
        StartMusic(music, name);
        auto it = clips_.find(name);
        return it != clips_.end() ? it->second : nullptr;
    }
    log::Warn("audio: no sound or music named \"", name, "\" in ", root_, " (plays nothing)");
    missing_.insert(name);
    return nullptr;
}

bool ClipCache::Poll() {
    bool any = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Collect(it->first, it->second.get());
        it = pending_.erase(it);
        any = true;
    }
    return any;
}

void ClipCache::WaitAll() {
    for (auto& [name, f] : pending_) f.wait();
    Poll();
}

void ClipCache::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    missing_.erase(clip->name());
    pending_.erase(clip->name());
    clips_[clip->name()] = std::move(clip);
}

}  // namespace engine
