#pragma once
// Clips by name, synthesised on first use from <root>/sounds/<name>.json
// (effects) or <root>/music/<name>.json (music) and kept.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipCache {
public:
    explicit ClipCache(std::string assetRoot = "");
    void SetRoot(std::string assetRoot) { root_ = std::move(assetRoot); }
    const std::string& root() const { return root_; }

    // Null (after one log line per name) when there is no usable data.
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    void Add(std::shared_ptr<const AudioClip> clip);
    bool Contains(const std::string& name) const { return clips_.count(name) > 0; }
    size_t size() const { return clips_.size(); }

    static std::shared_ptr<const AudioClip> LoadSound(const std::string& path, const std::string& name);
    static std::shared_ptr<const AudioClip> LoadMusic(const std::string& path, const std::string& name);

private:
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_set<std::string> missing_;
};

}  // namespace engine
