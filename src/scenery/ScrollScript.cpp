/*
 * Start turns scrolling on and Update moves the object by its up direction times the frame time;
 * clearing isScrolling later stops it.
 */
#include "scenery/ScrollScript.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vorlan {

static const auto kScrollScriptType = engine::RegisterType<ScrollScript>("ScrollScript")
                                          .Field("isScrolling", &ScrollScript::isScrolling)
                                          .Field("rotation", &ScrollScript::rotation);

void ScrollScript::Start() {
    // Overrides a value set earlier through the registered field.
    isScrolling = true;
    // Kept for the field and the log; Update takes its direction from the transform instead.
    rotation = transform().eulerAngles().x;
    engine::log::Info("Parent rotation: ", rotation);
}

void ScrollScript::Update() {
    if (isScrolling) transform().Translate(transform().up() * engine::Time::deltaTime(), true);
}

}  // namespace vorlan
