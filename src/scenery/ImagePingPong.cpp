/*
 * Awake finds the image and Update sets its colour from the game clock, so components with the
 * same colours pulse in step.
 */
#include "scenery/ImagePingPong.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace vorlan {

static const auto kImagePingPongType = engine::RegisterType<ImagePingPong>("ImagePingPong")
                                           .Field("image", &ImagePingPong::image)
                                           .Field("color1", &ImagePingPong::color1)
                                           .Field("color2", &ImagePingPong::color2);

void ImagePingPong::Awake() {
    // An image assigned beforehand is kept; the lookup only fills an empty reference.
    if (!image) image = gameObject().GetComponent<engine::Image>();
}

void ImagePingPong::Update() {
    // The blend runs 0 to 1 and back: 0.25 at 0.25 s, 1 at 1 s, 0.25 again at 1.75 s.
    if (engine::Image* i = image.get())
        i->color = engine::Color::Lerp(color1, color2, engine::math::PingPong(engine::Time::time(), 1));
}

}  // namespace vorlan
