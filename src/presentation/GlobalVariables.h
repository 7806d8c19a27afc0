#pragma once
// One per scene: holds the pause, options and quit canvases (made from their
// templates when created, kept hidden under this object), toggles the pause,
// and drains the screen-shake trauma every frame. Unplugging the pad in use or
// losing the window's focus opens the pause as the pause button would.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace vorlan {

// A template given in data that is replaced, once made, by its instance.
struct PlacedTemplate {
    engine::TemplateRef tmpl;
    engine::ObjectRef instance;
    engine::Object* get() const { return instance.get(); }
};

class GlobalVariables : public engine::Component {
public:
    PlacedTemplate pauseCanvas;
    PlacedTemplate optionsCanvas;
    PlacedTemplate quitCanvas;
    float shakeDegMult = 1;  // trauma drained per second
    float tempTrauma = 0;    // the trauma parked during a pause

    void Awake() override;
    void Update() override;
    // Away from the window: the pause menu opens (unless turned off in the
    // options), so the game never runs on unseen.
    void OnApplicationFocus(bool focused) override;

    // Flips the pause: time stops, the shake is parked and the pause canvas shows.
    // Does nothing once the scene is being left.
    void Pause();
    // A menu is leaving the scene on a loader that waits on game time: from
    // now on nothing pauses it (Escape pressed with the quit button).
    void Leave() { leaving_ = true; }

private:
    void Place(PlacedTemplate& slot);
    bool leaving_ = false;
};

}  // namespace vorlan

namespace engine {
template <>
struct FieldTraits<vorlan::PlacedTemplate> {
    static constexpr bool kHasRefs = true;
    static const char* Name() { return "template"; }
    static bool Read(const Json& j, vorlan::PlacedTemplate& out, FieldContext& ctx, std::string& err) {
        out.instance = ObjectRef();
        return FieldTraits<TemplateRef>::Read(j, out.tmpl, ctx, err);
    }
    static void Remap(vorlan::PlacedTemplate& p, const RefRemap& m) {
        p.instance = ObjectRef(m.MapObject(p.instance.get()));
    }
};
}  // namespace engine
