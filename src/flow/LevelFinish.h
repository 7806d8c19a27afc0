#pragma once
// A level's finish line: the first time the player's mech enters it, the
// level counts as finished ("LevelsFinished" raised), the victory screen
// comes up over the HUD and the mech is calmed (no letterbox, plain walking).
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class FinishLevel : public engine::Component {
public:
    engine::TemplateRef victoryCanvas;  // the victory screen
    bool done = false;
    int levelFinished = 1;  // the level's level-select position + 1; 0 counts nothing

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // What the finish asks of the mech, which lives in a library above this
    // one: clear its zoom bars and give it a fresh normal state. The player
    // library sets this; unset (or its mech gone), the mech is left as it is.
    static inline engine::WorldHook<std::function<void()>> onPlayerFinished;
    // Counts how often the finish fired (tests and the run report).
    static inline int finishes = 0;

private:
    void Finish();
};

}  // namespace vorlan
