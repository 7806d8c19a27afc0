#include "flow/VictoryScreen.h"

#include <cmath>
#include <string>

#include "common/StoredKeys.h"
#include "flow/SceneFlow.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UISystem.h"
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
// The share of the title's rect a line may fill: drawn fonts measure a little
// differently from the layout's estimate.
constexpr float kTitleRoom = 0.94f;

// Width of a rect from its anchors and size, up to the first one whose width
// does not follow its parent; 0 when it cannot be told.
float WidthOf(const engine::Transform* t) {
    const auto* r = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!r) return 0;
    const float span = r->anchorMax.x - r->anchorMin.x;
    if (span == 0) return r->sizeDelta.x;
    const float parent = WidthOf(t->parent());
    return parent > 0 ? parent * span + r->sizeDelta.x : 0;
}

// Smaller type rather than a title broken over two lines.
void FitOnOneLine(engine::Text& t, const engine::TextMeasurer& m) {
    const float room = WidthOf(&t.transform()) * kTitleRoom;
    const float wide = t.PreferredSize(m).x;
    if (room > 0 && wide > room) t.fontSize = std::floor(t.fontSize * room / wide);
}
}  // namespace

std::string_view VictoryTitle(std::string_view scene) {
    for (const Title& t : kTitles)
        if (t.scene == scene) return t.title;
    return {};
}

void VictoryTextManager::Awake() {
    // Other scenes keep the text the screen was made with.
    if (auto title = VictoryTitle(world().activeSceneName()); !title.empty())
        if (auto* t = levelName.get()) {
            t->SetText(std::string(title));
            FitOnOneLine(*t, world().GetSubsystem<engine::UISystem>().measurer());
        }
    if (auto* t = credits.get()) t->SetText(std::to_string(keys::Credits.Get()));
}

}  // namespace vorlan
