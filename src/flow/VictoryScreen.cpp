#include "flow/VictoryScreen.h"

#include <string>

#include "common/StoredKeys.h"
#include "flow/SceneFlow.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "presentation/Fader.h"
#include "presentation/SoundFX.h"

namespace vorlan {

namespace {
const auto regVictory = engine::RegisterType<VictoryTextManager>("VictoryTextManager")
                            .Field("levelName", &VictoryTextManager::levelName)
                            .Field("credits", &VictoryTextManager::credits);
struct Title {
    std::string_view scene, title;
};
constexpr Title kTitles[] = {{scenes::Caran, "Caran Cleared!"},
                             {scenes::Voex, "Voex Cleared!"},
                             {scenes::LavaLevel, "Demon Planet Cleared!"},
                             {scenes::SpaceScene, "Terran Stronghold Cleared!"}};
}  // namespace

std::string_view VictoryTitle(std::string_view scene) {
    for (const Title& t : kTitles)
        if (t.scene == scene) return t.title;
    return {};
}

void VictoryTextManager::Awake() {
    // Other scenes keep the text the screen was made with.
    if (auto title = VictoryTitle(world().activeSceneName()); !title.empty())
        if (auto* t = levelName.get()) t->SetText(std::string(title));
    if (auto* t = credits.get()) t->SetText(std::to_string(keys::Credits.Get()));
}

}  // namespace vorlan
