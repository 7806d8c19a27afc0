/*
 * Start looks up the parent's button and the object's own text; Update then picks the text's
 * colour each frame from the button's state and the game clock.
 */
#include "scenery/OKSine.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vorlan {

static const auto kOKSineType = engine::RegisterType<OKSine>("OKSine")
                                    .Field("color1", &OKSine::color1)
                                    .Field("color2", &OKSine::color2)
                                    .Field("dadButton", &OKSine::dadButton)
                                    .Field("text", &OKSine::text);

void OKSine::Start() {
    // Without a parent, dadButton keeps the value it had.
    if (engine::Transform* p = transform().parent()) dadButton = p->gameObject().GetComponent<engine::Button>();
    text = gameObject().GetComponent<engine::Text>();
}

void OKSine::Update() {
    engine::Text* t = text.get();
    if (!t) return;
    // A label with no button has nothing to make it unusable: it pulses.
    engine::Button* b = dadButton.get();
    if (b && !b->interactable) {
        // Only the colour is cleared and the object stays active, so Update keeps running and can
        // bring the text back once the button is interactable.
        t->color = engine::Color::Clear();
        return;
    }
    t->color = engine::Color::Lerp(color1, color2, engine::math::PingPong(engine::Time::time(), 1));
}

}  // namespace vorlan
