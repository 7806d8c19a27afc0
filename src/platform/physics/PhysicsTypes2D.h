#pragma once
// Small value types of the 2D physics interface.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force accumulates until the next step; Impulse changes velocity at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A set of flags; data names the combinations ("FreezeRotation", "FreezeAll").
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
inline constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D f) {
    return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // none when nothing was hit
    Vec2 point;
    Vec2 normal;  // zero when nothing was hit
    Vec2 centroid;  // centre of the cast shape at the hit (casts); the point for rays
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

inline constexpr float kInfiniteCast = 100000.0f;  // "unlimited" casts stop here
inline constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace engine
