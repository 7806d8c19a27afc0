#pragma once
// A world on the game's data played as the headless game plays it: silent,
// nothing drawn (the view notifications are the same), the project's key
// bindings, and a settings store of its own in a fresh temporary folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace engine::test {

struct HeadlessLevel {
    World w;
    Input input;
    std::filesystem::path dir;

    // `tag` names the store's folder; false if the project or the store would not open.
    bool Open(const std::string& tag) {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        if (!w.settings().LoadFile(w.AssetPath("project.json"), err)) return false;
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        w.GetSubsystem<RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        dir = std::filesystem::temp_directory_path() / ("vorlan_" + tag + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return Prefs::Open((dir / "settings.json").string());
    }
    ~HeadlessLevel() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace engine::test
