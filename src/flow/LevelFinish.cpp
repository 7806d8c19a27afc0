#include "flow/LevelFinish.h"

#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<FinishLevel>("FinishLevel")
                     .Field("victoryCanvas", &FinishLevel::victoryCanvas)
                     .Field("done", &FinishLevel::done)
                     .Field("levelFinished", &FinishLevel::levelFinished);
}

void FinishLevel::OnTriggerEnter2D(engine::Collider2D& other) {
    if (done || !other.gameObject().CompareTag("Player")) return;
    Finish();
}

void FinishLevel::Finish() {
    // Raised here, not on the victory screen: once over the line the level
    // is won, whatever happens to the app afterwards.
    // 0 is a room outside the campaign (the training): nothing to count.
    if (levelFinished != 0) {
        RaiseLevelsFinished(levelFinished - 1);
        engine::Prefs::Save();
    }

    if (engine::Object* screen = world().Instantiate(victoryCanvas, {}, engine::Quat::Identity())) {
        engine::Object* hud = world().Find("Canvas");
        engine::Transform* under = hud ? hud->transform().parent() : nullptr;
        if (under) screen->transform().SetParent(under, false);
    }
    if (onPlayerFinished) onPlayerFinished();
    ++finishes;
    done = true;
}

}  // namespace vorlan
