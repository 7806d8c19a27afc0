#pragma once
// The scene names the game loads, and the small pieces of scene flow that are
// not menus: which scene "LevelLoad" names, and the keyboard reload.
#include <optional>
#include <string_view>

#include "platform/core/Component.h"

namespace vorlan {

namespace scenes {
inline constexpr std::string_view Init = "Init";
inline constexpr std::string_view Title = "Title";
inline constexpr std::string_view PrologueCutScene = "PrologueCutScene";
inline constexpr std::string_view VorlanChoose = "VorlanChoose";
inline constexpr std::string_view VorlanGarage = "VorlanGarage";
inline constexpr std::string_view LevelChoose = "LevelChoose";
inline constexpr std::string_view LoadingScreen = "LoadingScreen";
inline constexpr std::string_view TrainingRoom = "TrainingRoom";
inline constexpr std::string_view Caran = "Caran";
inline constexpr std::string_view Voex = "Voex";
inline constexpr std::string_view LavaLevel = "LavaLevel";
inline constexpr std::string_view FlyScene = "FlyScene";
inline constexpr std::string_view SpaceScene = "Space Scene";
inline constexpr std::string_view EpilogueCutScene = "EpilogueCutScene";
inline constexpr std::string_view CreditsScene = "CreditsScene";
}  // namespace scenes

// The scene the loading screen loads for a "LevelLoad" value: 0 "Caran",
// 1 "Voex", 2 "LavaLevel", 3 "FlyScene", 4 "TrainingRoom"; none otherwise.
inline constexpr int kLevelLoadCount = 5;
std::optional<std::string_view> LevelLoadScene(int levelLoad);

// Loads the scene after the active one in the build list (false at the end
// or when the active scene is not in the list).
bool LoadNextInBuildList(engine::World& world);

// Keyboard play: R reloads the active scene.
class ResetScene : public engine::Component {
public:
    void Update() override;
};

}  // namespace vorlan
