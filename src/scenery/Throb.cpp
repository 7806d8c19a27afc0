/*
 * Start saves the resting scale and colour. While throb is set, Update builds both afresh from the
 * saved values and the game clock; once it is cleared, Update puts them back.
 */
#include "scenery/Throb.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace vorlan {

static const auto kThrobType = engine::RegisterType<Throb>("Throb")
                                   .Field("originalSize", &Throb::originalSize)
                                   .Field("throb", &Throb::throb)
                                   .Field("spr", &Throb::spr)
                                   .Field("originalColor", &Throb::originalColor)
                                   .Op("SetThrob", &Throb::SetThrob);

void Throb::Start() {
    // Has to be read before the first throb, or a swollen size would become the resting one.
    originalSize = transform().localScale();
    spr = gameObject().GetComponent<engine::Image>();
    if (engine::Image* i = spr.get()) originalColor = i->color;
}

void Throb::Update() {
    engine::Image* i = spr.get();
    if (throb) {
        float t = engine::Time::time();
        float s = kSwell * std::sin(kRate * t);
        // Added to the saved size, not the current one, so nothing builds up. A size of 1 swings
        // between 0.95 and 1.05.
        transform().SetLocalScale(originalSize + engine::Vec3{s, s, s});
        // The colour reaches white at 0.125 s (8 * 0.125 = 1) and is back at 0.25 s.
        if (i)
            i->color = engine::Color::Lerp(originalColor, engine::Color::White(),
                                           engine::math::PingPong(kFlashRate * t, 1));
    } else if (transform().localScale() != originalSize) {
        // This write also ends the branch: the scale then matches, so later idle frames leave the
        // colour alone.
        transform().SetLocalScale(originalSize);
        if (i) i->color = originalColor;
    }
}

}  // namespace vorlan
