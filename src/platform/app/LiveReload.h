#pragma once
// With --dev: watches the scene, template, art, clip, sound and music files
// under the asset root and reloads what changed while the game runs. Art is
// swapped in place (every drawer of it looks again); a template, clip, sound
// or the scene itself reloads the scene, with the mech's position as its start
// point. A file that does not load leaves the running scene as it is; its
// errors (file and line) are kept for the screen until a reload succeeds.
#include <string>
#include <vector>

#include "platform/core/FileWatcher.h"

namespace engine {

class World;

class LiveReload {
public:
    explicit LiveReload(World& world, FileWatcher::Mode mode = FileWatcher::Mode::Auto);

    // Between frames: reloads whatever changed on disk since the last call.
    // True if anything was reloaded (or failed to).
    bool Poll();
    // The active scene from its file again; with `keepMech` the mech starts
    // where it stands rather than at "Spawn".
    bool ReloadScene(bool keepMech);

    const std::vector<std::string>& errors() const { return errors_; }
    int reloads() const { return reloads_; }
    FileWatcher& watcher() { return watcher_; }

private:
    void StartWatching();
    bool ReloadArt(const std::string& name, const std::string& path);

    World& world_;
    FileWatcher watcher_;
    bool watching_ = false;
    std::vector<std::string> errors_;
    int reloads_ = 0;
};

}  // namespace engine
