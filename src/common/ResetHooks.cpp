/*
 * Hooks and boss checks are registered in two process-wide lists, then matched against the world's
 * components by registered type name when Run or BossBeaten is called. Run filters by phase and
 * scene, gathers the matches of one hook and applies it before moving to the next, so a later hook
 * sees what earlier ones changed.
 */
#include "common/ResetHooks.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
// Built on first use, so a static initialiser in another source file can add a hook whatever the
// initialisation order.
std::vector<ResetHook>& Hooks() {
    static std::vector<ResetHook> hooks;
    return hooks;
}

std::vector<BeatenCheck>& Checks() {
    static std::vector<BeatenCheck> checks;
    return checks;
}

bool IsOfType(const engine::Component& c, std::string_view type) {
    // Climbs the base types, so a hook named for a base class also reaches its derived components.
    for (const engine::TypeInfo* t = &c.type(); t; t = t->base)
        if (t->name == type) return true;
    return false;
}
}  // namespace

void ResetHooks::Add(ResetHook hook) { Hooks().push_back(std::move(hook)); }

const std::vector<ResetHook>& ResetHooks::All() { return Hooks(); }

void ResetHooks::AddBeatenCheck(BeatenCheck check) { Checks().push_back(std::move(check)); }

bool ResetHooks::BossBeaten(const engine::World& world, std::string_view scene) {
    for (const BeatenCheck& check : Checks()) {
        if (check.scene != scene || !check.beaten) continue;
        // Asked on every hit the mech takes: the list keeps its room between calls.
        static std::vector<engine::Component*> all;
        all.clear();
        world.FindObjectsOfType(all, true);
        for (engine::Component* c : all)
            if (IsOfType(*c, check.type) && check.beaten(*c)) return true;
    }
    return false;
}

int ResetHooks::Run(engine::World& world, ResetHook::Phase phase, std::string_view scene) {
    int count = 0;
    std::vector<engine::Ref<engine::Component>> found;
    std::vector<engine::Component*> all;
    // An apply function must not call Add: growing the list could invalidate this loop.
    for (const ResetHook& hook : Hooks()) {
        if (hook.phase != phase || !hook.apply) continue;
        if (!hook.scene.empty() && hook.scene != scene) continue;
        // Collected first, as handles: a hook may activate, move or destroy
        // what it touches, and one object's reset may remove another.
        found.clear();
        all.clear();
        world.FindObjectsOfType(all, hook.includeInactive);
        for (engine::Component* c : all) {
            if (!IsOfType(*c, hook.type)) continue;
            found.emplace_back(c);
            if (hook.firstOnly) break;
        }
        // A handle gone null was destroyed by an earlier apply; it is skipped and not counted.
        for (const engine::Ref<engine::Component>& ref : found)
            if (engine::Component* c = ref.get()) {
                hook.apply(*c);
                ++count;
            }
    }
    return count;
}

}  // namespace vorlan
