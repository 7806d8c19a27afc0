/*
 * Copies a few controller values for other components: FindMech searches below the root of the
 * given part, while CurrentSpecialCharge reads the shared instance, which need not belong to that
 * part.
 */
#include "player/MechFxMech.h"

#include "platform/core/Object.h"
#include "player/VorlanControl.h"

namespace vorlan {

MechFacts FindMech(engine::Object& part) {
    MechFacts facts;
    engine::Object& root = part.transform().root().gameObject();
    if (auto* vc = root.GetComponentInChildren<VorlanControl>(true)) {
        facts.found = true;
        facts.size = vc->myVorlanSize;
        facts.footstepType = vc->footstepType;
    }
    return facts;
}

float CurrentSpecialCharge() { return VorlanControl::_instance ? VorlanControl::_instance->special1Timer : 0; }

}  // namespace vorlan
