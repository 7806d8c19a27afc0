#pragma once
// Which skins are locked behind progress, and the message a locked one shows.
#include <string>

#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"

namespace vorlan {

enum class UnlockConditions {
    None = 0,
    FinishGame = 1,
    FinishWithBothVorlans = 2,
    FinishLevel2 = 3,
    FinishLevel3 = 4,
    FinishHard = 5,
};

// From the stored progress keys.
bool UnlockConditionMet(UnlockConditions c, engine::PrefStore& store = engine::Prefs::Instance());
// Empty for None (it never locks anything).
std::string UnlockConditionMessage(UnlockConditions c, engine::PrefStore& store = engine::Prefs::Instance());

}  // namespace vorlan
