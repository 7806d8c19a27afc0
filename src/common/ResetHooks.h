#pragma once
// What a continue puts back after the mech loses a life: crates rebuilt,
// bosses made whole, spawned enemies returned to their spawners, lifts
// lowered. Each kind of object joins by its registered component name, so a
// class that comes later only adds a hook (or answers the messages the
// built-in hooks send). The continue looks the objects up afresh each time,
// so nothing here holds a pointer across frames.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class World;
}  // namespace engine

namespace vorlan {

struct ResetHook {
    // When in the continue it runs: Rebuild while the screen goes dark (the
    // crates), Respawn once the mech is whole again (bosses, spawners, lifts).
    enum class Phase { Rebuild, Respawn };
    Phase phase = Phase::Respawn;
    std::string scene;       // only in this scene; empty: in every scene
    std::string type;        // registered component name, e.g. "E_AmmoCrate"
    bool includeInactive = false;
    bool firstOnly = false;  // "if one exists" rather than "every one"
    std::function<void(engine::Component&)> apply;
};

// The level's last boss is beaten: from then on the mech cannot be hurt.
struct BeatenCheck {
    std::string scene;
    std::string type;  // registered component name of the boss
    std::function<bool(engine::Component&)> beaten;
};

class ResetHooks {
public:
    // Adds a hook; hooks of one phase run in the order they were added.
    static void Add(ResetHook hook);
    // Runs every hook of `phase` that applies to `scene`; returns how many
    // objects were reset.
    static int Run(engine::World& world, ResetHook::Phase phase, std::string_view scene);
    static const std::vector<ResetHook>& All();

    static void AddBeatenCheck(BeatenCheck check);
    // Whether a boss of `scene` (inactive ones too: a beaten boss is often
    // put away) passes its check.
    static bool BossBeaten(const engine::World& world, std::string_view scene);
};

}  // namespace vorlan
