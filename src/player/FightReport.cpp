// The run report's view of a fight (--report): the pause, every living
// enemy with its health, and every boss with what it is doing.
#include <nlohmann/json.hpp>

#include "common/GVars.h"
#include "common/ReportedBoss.h"
#include "enemies/EnemyHealth.h"
#include "platform/app/RunReport.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {

// Falls back to the number when the layer is out of range or has an empty name: with 8 names,
// layer 9 is reported as "9". The range test must come before the indexing.
std::string LayerName(const engine::World& w, int layer) {
    const auto& names = w.settings().layerNames;
    if (layer >= 0 && layer < static_cast<int>(names.size()) && !names[static_cast<size_t>(layer)].empty())
        return names[static_cast<size_t>(layer)];
    return std::to_string(layer);
}

// Every holder not yet dead, put away (inactive) ones too, in scene order.
std::vector<EnemyHealth*> Living(const engine::World& w) {
    std::vector<EnemyHealth*> all;
    w.FindObjectsOfType(all, true);
    // Health is tested as well as the flag, so an enemy at 0 health is left out even if dead is
    // not yet set. The order of the rest is kept.
    std::erase_if(all, [](const EnemyHealth* e) { return e->dead || e->health <= 0; });
    return all;
}

// Gives an empty array, not null, when no world is loaded, so a reader can loop over it in either
// case.
nlohmann::json Enemies() {
    nlohmann::json list = nlohmann::json::array();
    const engine::World* w = engine::World::Current();
    if (!w) return list;
    for (EnemyHealth* e : Living(*w)) {
        const engine::Object& o = e->gameObject();
        const engine::Vec3 p = o.transform().position();
        list.push_back({{"name", o.name()},
                        {"template", o.templateName()},
                        {"position", {p.x, p.y}},
                        {"health", e->health},
                        {"maxHealth", e->maxHealth},
                        {"active", o.activeInHierarchy()},
                        {"layer", LayerName(*w, o.layer())}});
    }
    return list;
}

// Unlike Enemies, this does not drop the dead: a beaten boss stays listed with its last state for
// as long as its object exists.
nlohmann::json Bosses() {
    nlohmann::json list = nlohmann::json::array();
    const engine::World* w = engine::World::Current();
    if (!w) return list;
    w->ForEachObject([&](engine::Object& o) {
        for (const auto& c : o.components()) {
            const auto* boss = dynamic_cast<const ReportedBoss*>(c.get());
            if (!boss) continue;
            const EnemyHealth* h = o.GetComponent<EnemyHealth>();
            // A boss without an EnemyHealth gets null here, which a reader can tell apart from a
            // real health of 0.
            list.push_back({{"class", c->type().name},
                            {"name", o.name()},
                            {"health", h ? nlohmann::json(h->health) : nlohmann::json()},
                            {"maxHealth", h ? nlohmann::json(h->maxHealth) : nlohmann::json()},
                            {"state", boss->ReportedState()},
                            {"active", o.activeInHierarchy()}});
        }
    });
    return list;
}

// Registers functions and not values, so the pause flag and both lists are read when the report
// asks for them, long after this static initializer has run.
[[maybe_unused]] const bool kFightReported = [] {
    engine::RunReport::Register("paused", [] { return GVars::paused; });
    engine::RunReport::Register("enemies", &Enemies);
    engine::RunReport::Register("bosses", &Bosses);
    return true;
}();

}  // namespace

}  // namespace vorlan
