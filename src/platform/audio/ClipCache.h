#pragma once
// Clips by name, synthesised on first use from <root>/sounds/<name>.json
// (effects) or <root>/music/<name>.json (music) and kept.
//
// Music is the costly part of a scene's load, so it can stay off the load
// path: with no sound to hear nothing is synthesised, music or effect (a clip
// that knows only its length keeps the clocks right); with async music it is rendered on a
// worker thread and Get answers null with Pending true until Poll collects
// it; with a disk cache a rendered piece is kept between runs.
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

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
    // Empty: no disk cache.
    void SetDiskCacheDir(std::string dir) { diskDir_ = std::move(dir); }
    const std::string& diskCacheDir() const { return diskDir_; }

    // Null (after one log line per name) when there is no usable data, and
    // null while the music of that name is still being rendered.
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    bool Pending(const std::string& name) const { return pending_.count(name) > 0; }
    bool AnyPending() const { return !pending_.empty(); }
    // Collects finished renders; true if any arrived.
    bool Poll();
    // Blocks until every render has arrived (tests, shutdown).
    void WaitAll();

    void Add(std::shared_ptr<const AudioClip> clip);
    bool Contains(const std::string& name) const { return clips_.count(name) > 0; }
    // The next Get synthesises it again (its file changed).
    void Forget(const std::string& name) { clips_.erase(name); }
    size_t size() const { return clips_.size(); }

    static std::shared_ptr<const AudioClip> LoadSound(const std::string& path, const std::string& name);
    // What silence needs of a sound: its length, not its samples.
    static std::shared_ptr<const AudioClip> LoadSoundLength(const std::string& path, const std::string& name);
    static std::shared_ptr<const AudioClip> LoadMusic(const std::string& path, const std::string& name);

    struct MusicResult {
        std::shared_ptr<const AudioClip> clip;
        std::string note;  // said on the main thread when collected
    };

private:
    void StartMusic(const std::string& path, const std::string& name);
    void Collect(const std::string& name, MusicResult r);

    std::string root_;
    Synthesis synthesis_ = Synthesis::Render;
    bool asyncMusic_ = false;
    std::string diskDir_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_set<std::string> missing_;
    std::unordered_map<std::string, std::future<MusicResult>> pending_;
};

}  // namespace engine
