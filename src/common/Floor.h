#pragma once
// How one kind of ground moves the mech.
#include <string>

#include "common/Enums.h"
#include "platform/core/FieldTraits.h"

namespace vorlan {

struct Floor {
    FloorType floorType = FloorType::normal;
    float moveSpeed = 0;     // units/s
    float jumpSpeed = 0;     // jump impulse
    float gravityScale = 0;  // of the mech's body

    constexpr Floor() = default;
    constexpr Floor(FloorType type, float move, float jump, float gravity)
        : floorType(type), moveSpeed(move), jumpSpeed(jump), gravityScale(gravity) {}
    constexpr bool operator==(const Floor&) const = default;
};

}  // namespace vorlan

// A Floor field in data is an object with any of its four members, e.g.
// {"floorType": "water", "moveSpeed": 5}; members left out keep their value,
// so a template can change one number of a default record.
template <>
struct engine::FieldTraits<vorlan::Floor> {
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "Floor"; }
    static bool Read(const Json& j, vorlan::Floor& out, FieldContext& ctx, std::string& err);
};
