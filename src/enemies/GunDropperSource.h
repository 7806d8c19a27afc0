#pragma once
// What a gun dropper reads from the spawner that made it: its floor mask and
// the gun kind it carries for each mech size. The enemy spawner derives from
// this, so droppers find it on their parent by type.
#include "common/Enums.h"
#include "platform/core/Component.h"

namespace vorlan {

class GunDropperSource : public engine::Component {
public:
    unsigned floorMask = 0;
    GunType bGunDropperType = GunType::Pistol;  // for a large mech
    GunType fGunDropperType = GunType::Pistol;  // for a normal one
    GunType pGunDropperType = GunType::Pistol;  // for a small one
};

}  // namespace vorlan
