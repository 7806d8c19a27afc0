#pragma once
// Clips by name, synthesised on first use from <root>/sounds/<name>.json
// (effects) or <root>/music/<name>.json (music) and kept.
//
// Synthesis stays off the load path: with no sound to hear nothing is
// synthesised, music or effect (a clip that knows only its length keeps the
// clocks right); with async music it is rendered on a worker thread and Get
// answers null with Pending true until Poll collects it; with a disk cache a
// rendered piece is kept between runs. With async effects PrepareEffects
// hands every effect of the game to a worker; the first Get of one still
// being made waits for it (or makes it, if the worker has not reached it), so
// an effect is always ready when first played.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipCache {
public:
    enum class Synthesis { Render, LengthOnly };

    explicit ClipCache(std::string assetRoot = "");
    ~ClipCache();
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    void SetRoot(std::string assetRoot) { root_ = std::move(assetRoot); }
    const std::string& root() const { return root_; }
    // Leaving LengthOnly forgets the length-only clips, so they are rendered.
    void SetSynthesis(Synthesis mode);
    Synthesis synthesis() const { return synthesis_; }
    void SetAsyncMusic(bool async) { asyncMusic_ = async; }
    // Leaving async effects makes what is still queued on first use instead.
    void SetAsyncEffects(bool async);
    // Async effects: queues every effect under <root>/sounds not made yet for
    // the worker, which reads and makes them (what a recipe says wrong is
    // logged here when it is collected). Once per root; otherwise does nothing.
    void PrepareEffects();
    // Empty: no disk cache.
    void SetDiskCacheDir(std::string dir) { diskDir_ = std::move(dir); }
    const std::string& diskCacheDir() const { return diskDir_; }

    // Null (after one log line per name) when there is no usable data, and
    // null while the music of that name is still being rendered.
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    // Music still being rendered, or an effect the worker is still making.
    bool Pending(const std::string& name) const;
    bool AnyPending() const { return !pending_.empty() || !effectJobs_.empty(); }
    // Collects finished renders and effects; true if any arrived.
    bool Poll();
    // Blocks until every render and queued effect has arrived (tests, shutdown).
    void WaitAll();
    // Effects synthesised (silence makes none), and how many of them on the
    // thread that uses this cache rather than on the worker.
    int effectsMade() const { return effectsMade_; }
    int effectsMadeHere() const { return effectsMadeHere_; }

    void Add(std::shared_ptr<const AudioClip> clip);
    bool Contains(const std::string& name) const { return clips_.count(name) > 0; }
    // The next Get synthesises it again (its file changed).
    void Forget(const std::string& name) {
        clips_.erase(name);
        effectJobs_.erase(name);
    }
    size_t size() const { return clips_.size(); }

    static std::shared_ptr<const AudioClip> LoadSound(const std::string& path, const std::string& name);
    // What silence needs of a sound: its length, not its samples.
    static std::shared_ptr<const AudioClip> LoadSoundLength(const std::string& path, const std::string& name);
    static std::shared_ptr<const AudioClip> LoadMusic(const std::string& path, const std::string& name);

    struct MusicResult {
        std::shared_ptr<const AudioClip> clip;
        std::string note;  // said on the main thread when collected
    };

    struct EffectJob;

private:
    void StartMusic(const std::string& path, const std::string& name);
    void Collect(const std::string& name, MusicResult r);
    std::shared_ptr<const AudioClip> CollectEffect(const std::string& name, bool wait);
    void StopEffectWorkers();

    std::string root_;
    Synthesis synthesis_ = Synthesis::Render;
    bool asyncMusic_ = false;
    std::string diskDir_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_set<std::string> missing_;
    std::unordered_map<std::string, std::future<MusicResult>> pending_;
    bool asyncEffects_ = false;
    std::string preparedRoot_;
    std::unordered_map<std::string, std::shared_ptr<EffectJob>> effectJobs_;
    std::vector<std::future<void>> effectWorkers_;
    std::shared_ptr<std::atomic<bool>> stopEffects_;
    int effectsMade_ = 0;
    int effectsMadeHere_ = 0;
};

}  // namespace engine
