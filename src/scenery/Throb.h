#pragma once
// On an image: while `throb` is set (others switch it), the image swells and
// flashes towards white; cleared, it is put back exactly as it was.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Image;
}

namespace vorlan {

class Throb : public engine::Component {
public:
    engine::Vec3 originalSize;
    bool throb = false;
    engine::Ref<engine::Image> spr;  // own
    engine::Color originalColor = engine::Color::White();

    static constexpr float kSwell = 0.05f;  // scale added at the peak
    static constexpr float kRate = 4;       // radians of the swell per second
    static constexpr float kFlashRate = 8;  // white flashes: 8 ways per second

    void SetThrob(bool on) { throb = on; }
    void Start() override;
    void Update() override;
};

}  // namespace vorlan
