/*
 * Registers two button operations by name; both end in LoadNextInBuildList, and SetVorlan stores
 * its argument first.
 */
#include "flow/OnClicks.h"

#include "common/StoredKeys.h"
#include "flow/SceneFlow.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<OnClicks>("OnClicks")
                     .Op("GoToNextRoom", &OnClicks::GoToNextRoom)
                     .Op("SetVorlan", &OnClicks::SetVorlan);
}

void OnClicks::GoToNextRoom() { LoadNextInBuildList(world()); }

void OnClicks::SetVorlan(const std::string& vorlanType) {
    keys::VorlanType.Set(vorlanType);
    // Saved before the load, so the choice is already written when the next scene starts.
    engine::Prefs::Save();
    LoadNextInBuildList(world());
}

}  // namespace vorlan
