/*
 * Turns clip names into shared clips and remembers both successes and failures, so a bad file is
 * not read again on every Get. Music goes from StartMusic through RenderMusic to Collect, either
 * at once or by way of a future that Poll picks up. Effects queued by PrepareEffects are jobs
 * shared between one worker and the thread using the cache, and whoever takes a job first makes
 * it. The maps and counters are touched only by the using thread; workers see copied arguments,
 * the jobs and the stop flag.
 */
#include "platform/audio/ClipCache.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <chrono>
#include <exception>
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
    // An empty problem after a null clip counts as a plain miss and is not reported; only a cached
    // piece that could not be used leaves a note.
    r.clip = music_cache::Read(dir, key, name, &problem);
    if (r.clip) return r;
    if (!problem.empty())
        r.note = "audio: cached music \"" + name + "\" is unusable (" + problem + "), rendered again";
    r.clip = MusicRenderer::Render(name, pattern);
    // Failing to store the piece does not fail the render. The note is set only if none exists
    // yet, so the reason for rendering again is not overwritten.
    if (!dir.empty() && r.clip && !music_cache::Write(dir, key, *r.clip) && r.note.empty())
        r.note = "audio: music \"" + name + "\" could not be kept in " + dir;
    return r;
}

}  // namespace

// One effect to make, read and all, by the worker or by the first Get that
// needs it, whichever takes it first. What its file says wrong is kept as
// notes for the main thread to log.
struct ClipCache::EffectJob {
    EffectJob(std::string n, std::string p) : name(std::move(n)), path(std::move(p)) {}
    std::string name;
    std::string path;
    // Written only by the thread that took the job, and read after the future has delivered, so no
    // lock is needed.
    std::vector<std::string> notes;
    std::atomic<bool> taken{false};
    std::promise<std::shared_ptr<const AudioClip>> made;
    // Must be declared after the promise, because members are initialised in declaration order and
    // this one draws on it.
    std::shared_future<std::shared_ptr<const AudioClip>> clip = made.get_future().share();

    // exchange returns the old value, so exactly one caller sees false and gets the job, however
    // the worker and Get interleave.
    bool Take() { return !taken.exchange(true); }
    // Call only after a successful Take, since a promise can be fulfilled only once. An exception
    // travels through the future and surfaces in CollectEffect rather than ending the worker's
    // batch.
    void Make() {
        try {
            made.set_value(Read());
        } catch (...) {
            made.set_exception(std::current_exception());
        }
    }
    std::shared_ptr<const AudioClip> Read() {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            notes.push_back(path + ": cannot be opened");
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Parsing with exceptions off gives a discarded value for bad text, which becomes a note
        // here.
        Json j = Json::parse(text.str(), nullptr, false);
        if (j.is_discarded()) {
            notes.push_back(path + ": not valid JSON");
            return nullptr;
        }
        DataReader reader(path, &notes);
        return Synth::RenderClip(name, ParseRecipe(j, reader));
    }
    // A zero timeout makes this a poll that does not block.
    bool Ready() const { return clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

ClipCache::ClipCache(std::string assetRoot)
    : root_(std::move(assetRoot)), stopEffects_(std::make_shared<std::atomic<bool>>(false)) {}

// Untaken effects are dropped before WaitAll, so shutdown waits at most for the effect in
// progress, plus any music still being rendered.
ClipCache::~ClipCache() {
    StopEffectWorkers();
    effectJobs_.clear();
    WaitAll();
}

// The worker checks the flag between jobs, so the wait lasts until the effect in hand is done. A
// fresh flag is then installed, because the old one stays set and would stop the next batch at its
// first job.
void ClipCache::StopEffectWorkers() {
    stopEffects_->store(true);
    for (auto& w : effectWorkers_) w.wait();
    effectWorkers_.clear();
    stopEffects_ = std::make_shared<std::atomic<bool>>(false);
}

void ClipCache::SetAsyncEffects(bool async) {
    asyncEffects_ = async;
    // Forgetting the root lets PrepareEffects scan it again if async effects are turned back on.
    if (!async) preparedRoot_.clear();
}

void ClipCache::SetSynthesis(Synthesis mode) {
    if (mode == synthesis_) return;
    synthesis_ = mode;
    if (mode == Synthesis::LengthOnly) {
        // Queued effects would be made for nothing; a later Get measures them.
        StopEffectWorkers();
        effectJobs_.clear();
        preparedRoot_.clear();
        return;
    }
    // A length-only clip has no samples to play, so it is dropped and the next Get renders it.
    // Clips that were rendered stay.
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
    // The length comes from whole samples, not from the recipe's duration: 1.00001 s at 44100 Hz
    // truncates to 44100 samples and is reported as 1 s. A rate of 0 gives length 0 instead of a
    // division by zero.
    const float seconds = r.sampleRate > 0 ? static_cast<float>(n) / static_cast<float>(r.sampleRate) : 0.0f;
    return std::make_shared<const AudioClip>(AudioClip::LengthOnly(name, r.sampleRate, seconds));
}

std::shared_ptr<const AudioClip> ClipCache::LoadMusic(const std::string& path, const std::string& name) {
    Json j;
    if (!ReadJsonFile(path, j)) return nullptr;
    DataReader reader(path);
    return MusicRenderer::Render(name, ParseMusic(j, reader));
}

// Leaves the name in exactly one place: missing_ on failure, clips_ when finished here, or
// pending_ when handed to a thread.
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
    // The key is made from the file's raw bytes, so an edited file asks the disk cache for a
    // different piece.
    uint64_t key = music_cache::ContentKey(bytes);
    if (asyncMusic_) {
        // std::async copies or moves the arguments, so the render does not depend on this cache's
        // members while it runs.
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

void ClipCache::PrepareEffects() {
    if (!asyncEffects_ || synthesis_ != Synthesis::Render || preparedRoot_ == root_) return;
    // Set before the scan, so a root without a sounds directory is not searched again on each call
    // either.
    preparedRoot_ = root_;
    namespace fs = std::filesystem;
    // With an error code the directory walk ends quietly on failure instead of throwing.
    std::error_code ec;
    std::vector<std::shared_ptr<EffectJob>> batch;
    for (fs::directory_iterator it(root_ + "/sounds", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json") continue;
        std::string name = path.stem().string();
        // Names already made, failed or queued are left alone, so a later scan adds only new ones.
        if (clips_.count(name) || missing_.count(name) || effectJobs_.count(name)) continue;
        auto job = std::make_shared<EffectJob>(name, path.string());
        effectJobs_[name] = job;
        batch.push_back(std::move(job));
    }
    if (batch.empty()) return;
    // The batch holds its own references to the jobs, so erasing one from effectJobs_ does not
    // pull it from under the worker.
    effectWorkers_.push_back(std::async(std::launch::async, [batch = std::move(batch), stop = stopEffects_] {
#ifdef __linux__
        // Behind the frames on a machine with one core: what a frame needs
        // first it makes itself.
        setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
        for (const auto& job : batch) {
            if (stop->load()) return;
            // Jobs that a Get has already taken are skipped.
            if (job->Take()) job->Make();
        }
    }));
}

bool ClipCache::Pending(const std::string& name) const {
    if (pending_.count(name)) return true;
    auto it = effectJobs_.find(name);
    return it != effectJobs_.end() && !it->second->Ready();
}

// A queued effect into the cache: waits for the worker's, or makes it here if
// the worker has not taken it; without `wait` only one that is ready.
std::shared_ptr<const AudioClip> ClipCache::CollectEffect(const std::string& name, bool wait) {
    // The name must be queued; callers check that first, as the iterator is used without a test.
    auto it = effectJobs_.find(name);
    // This reference keeps the job alive after its map entry is erased below.
    std::shared_ptr<EffectJob> job = it->second;
    const bool here = wait && job->Take();
    if (here) job->Make();
    // Poll's path. When waiting on a job the worker has taken, the code goes on and blocks in
    // get() instead.
    if (!here && !wait && !job->Ready()) return nullptr;
    effectJobs_.erase(it);
    std::shared_ptr<const AudioClip> clip;
    try {
        // Blocks until the job is made, and rethrows whatever Make caught.
        clip = job->clip.get();
    } catch (const std::exception& e) {
        log::Warn("audio: the sound \"", name, "\" could not be made (", e.what(), ")");
    }
    // Read only after get() has returned, when the worker has finished adding to the notes.
    for (const std::string& note : job->notes) log::Warn(note);
    if (!clip) {
        missing_.insert(name);
        return nullptr;
    }
    ++effectsMade_;
    if (here) ++effectsMadeHere_;
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> ClipCache::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missing_.count(name) || pending_.count(name)) return nullptr;
    // Blocks if the worker is in the middle of this effect, otherwise makes it here, so a queued
    // effect never comes back as null merely for being unfinished.
    if (effectJobs_.count(name)) return CollectEffect(name, true);
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string sound = root_ + "/sounds/" + name + ".json";
    std::string music = root_ + "/music/" + name + ".json";
    // Sounds are looked up first, so an effect hides music of the same name.
    if (fs::exists(sound, ec)) {
        const bool render = synthesis_ == Synthesis::Render;
        auto clip = render ? LoadSound(sound, name) : LoadSoundLength(sound, name);
        if (!clip) {
            missing_.insert(name);
            return nullptr;
        }
        if (render) {
            ++effectsMade_;
            ++effectsMadeHere_;
        }
        clips_[name] = clip;
        return clip;
    }
    if (fs::exists(music, ec)) {
        StartMusic(music, name);
        // Music finished on the spot, whether rendered or length-only, is in the cache by now;
        // async or failed music gives null.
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
    for (auto it = effectJobs_.begin(); it != effectJobs_.end();) {
        if (!it->second->Ready()) {
            ++it;
            continue;
        }
        // The name is copied and the iterator moved on first, because CollectEffect erases this
        // entry.
        std::string name = it++->first;
        CollectEffect(name, false);
        // Counts failures as arrivals too: the name is settled, even if it ended up in missing_.
        any = true;
    }
    return any;
}

void ClipCache::WaitAll() {
    for (auto& [name, f] : pending_) f.wait();
    for (auto& w : effectWorkers_) w.wait();
    effectWorkers_.clear();
    // Everything waited for is ready by now, so one Poll moves it all into the cache or missing_.
    Poll();
}

void ClipCache::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    missing_.erase(clip->name());
    // Destroying a future from std::async blocks until its task ends, so replacing music that is
    // still rendering waits for it and discards the result.
    pending_.erase(clip->name());
    effectJobs_.erase(clip->name());
    clips_[clip->name()] = std::move(clip);
}

}  // namespace engine
