#pragma once
// Loads clips (anim/<name>.json) and controllers (anim/controllers/<name>.json)
// under an asset root, once each; later requests share the loaded data.
#include <map>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace engine {

class AnimationLibrary {
public:
    explicit AnimationLibrary(std::string assetRoot = {}) : root_(std::move(assetRoot)) {}
    void SetAssetRoot(std::string root);

    // Null, with one log line, when the file is missing or unreadable.
    ClipPtr Clip(const std::string& name, bool reportMissing = true);
    ControllerPtr Controller(const std::string& name);

    // The next request reads the file again (clips and controllers of that name).
    void Forget(const std::string& name) {
        clips_.erase(name);
        controllers_.erase(name);
    }
    std::string ClipPath(const std::string& name) const;
    std::string ControllerPath(const std::string& name) const;

private:
    ClipPtr LoadClip(const std::string& name, bool reportMissing);
    ControllerPtr LoadController(const std::string& name);

    std::string root_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::map<std::string, ControllerPtr, std::less<>> controllers_;
};

}  // namespace engine
