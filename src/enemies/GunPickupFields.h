#pragma once
// A gun pickup's component belongs to the player's side; droppers and crates
// set its gun fields by name so this library need not know its type.
#include "common/Enums.h"

namespace engine {
class Component;
}

namespace vorlan {

// Sets the pickup's "bGunType", "fGunType" or "pGunType"; a missing field is skipped.
void SetGunField(engine::Component& pickup, const char* field, GunType g);

}  // namespace vorlan
