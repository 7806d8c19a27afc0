// The run report's view of the flying stage (--report): the ship while one
// exists, and the gun pickups in play.
#include <nlohmann/json.hpp>

#include "common/Enums.h"
#include "platform/app/RunReport.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "space/GunPickUpSpace.h"
#include "space/SpaceShipMovement.h"

namespace vorlan {

namespace {

// With no ship in the world the entry is JSON null, so a reader of the report can tell a missing
// ship from one at rest. A ship without a body is still reported, with a velocity of (0, 0).
nlohmann::json ShipReport() {
    SpaceShipMovement* s = SpaceShipMovement::_instance;
    if (!s) return nullptr;
    const engine::Vec3 p = s->transform().position();
    const engine::Rigidbody2D* rb = s->rb.get();
    const engine::Vec2 v = rb ? rb->velocity() : engine::Vec2{};
    nlohmann::json ammo = nlohmann::json::object();
    for (GunType g : {GunType::MachineGun, GunType::Spread, GunType::Homing}) {
        const auto i = static_cast<size_t>(g);
        // The report sizes nothing itself: a gun whose index lies past the end of the ship's table
        // counts as 0 rounds.
        ammo[std::string(GunTypeName(g))] = i < s->bullets.size() ? s->bullets[i] : 0;
    }
    return {{"position", {p.x, p.y}},
            {"velocity", {v.x, v.y}},
            {"health", s->health},
            {"lives", s->lives},
            {"deaths", s->deaths},
            {"dead", s->dead},
            {"blackScreen", s->blackScreen},
            {"flying", s->enabled()},
            {"credits", s->credits},
            {"currentGun", std::string(GunTypeName(static_cast<GunType>(s->currentGun)))},
            {"ammunition", ammo}};
}

// Unlike ShipReport this answers with an empty array, not null, both when no world is current and
// when the world holds no pickups, so the entry can be looped over either way.
nlohmann::json Pickups() {
    nlohmann::json list = nlohmann::json::array();
    const engine::World* w = engine::World::Current();
    if (!w) return list;
    std::vector<GunPickUpSpace*> all;
    w->FindObjectsOfType(all);
    for (GunPickUpSpace* g : all) {
        const engine::Vec3 p = g->transform().position();
        list.push_back({{"gunType", std::string(GunTypeName(static_cast<GunType>(g->gunType)))},
                        {"position", {p.x, p.y}}});
    }
    return list;
}

// Nothing reads this constant. It exists so that its initialiser runs with the program's other
// statics and enters both report sections without a call from elsewhere.
[[maybe_unused]] const bool kSpaceReported = [] {
    engine::RunReport::Register("ship", &ShipReport);
    engine::RunReport::Register("spacePickups", &Pickups);
    return true;
}();

}  // namespace

}  // namespace vorlan
