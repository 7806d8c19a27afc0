/*
 * Turns the stored progress keys into a yes or no for each skin condition and into the text for a
 * locked skin. Neither function keeps state: each call reads the store it is given, so new
 * progress counts at the next call.
 */
#include "flow/SkinUnlock.h"

#include "common/StoredKeys.h"
#include "platform/core/FieldTraits.h"

namespace vorlan {

namespace {
// These pairs repeat the enum's names and numbers by hand, so a new condition needs an entry here
// and a case in both switches.
const bool kNames = [] {
    engine::RegisterEnum<UnlockConditions>({{"None", 0},
                                            {"FinishGame", 1},
                                            {"FinishWithBothVorlans", 2},
                                            {"FinishLevel2", 3},
                                            {"FinishLevel3", 4},
                                            {"FinishHard", 5}});
    return true;
}();
}  // namespace

bool UnlockConditionMet(UnlockConditions c, engine::PrefStore& s) {
    switch (c) {
        case UnlockConditions::None: return true;
        case UnlockConditions::FinishGame: return keys::GameFinish.Get(s) == 1;
        case UnlockConditions::FinishWithBothVorlans:
            return keys::BehemothFinish.Get(s) == 1 && keys::PhoenixFinish.Get(s) == 1;
        // LevelsFinished is one above the position of the level finished, or five above in hard
        // mode: position 1 stores 2, which passes > 1, and position 3 in hard mode stores 8, which
        // passes > 7.
        case UnlockConditions::FinishLevel2: return keys::LevelsFinished.Get(s) > 1;
        case UnlockConditions::FinishLevel3: return keys::LevelsFinished.Get(s) > 2;
        case UnlockConditions::FinishHard: return keys::LevelsFinished.Get(s) > 7;
    }
    // A number outside the enum counts as unlocked.
    return true;
}

std::string UnlockConditionMessage(UnlockConditions c, engine::PrefStore& s) {
    switch (c) {
        case UnlockConditions::None: return {};
        case UnlockConditions::FinishGame: return "Finish the game to unlock this skin!";
        case UnlockConditions::FinishWithBothVorlans:
            return "Finish the game with both Vorlans to unlock this skin!";
        case UnlockConditions::FinishLevel2: return "Finish Voex to unlock this skin!";
        case UnlockConditions::FinishLevel3: return "Finish Y-Class to unlock this skin!";
        case UnlockConditions::FinishHard:
            // Until the game is finished once, hard mode itself is a secret.
            return keys::GameFinish.Get(s) == 1 ? "Finish the game in Hard Mode to unlock this skin!"
                                                : "A reward for a true warrior...";
    }
    return {};
}

}  // namespace vorlan
