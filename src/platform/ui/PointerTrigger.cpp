/*
 * Makes the trigger's call lists for down, up, click, enter and exit available as named fields;
 * drags have none.
 */
#include "PointerTrigger.h"

#include "platform/core/Registry.h"

namespace engine {

static const auto pointerTriggerReg = RegisterType<PointerTrigger>("PointerTrigger")
    .Field("onDown", &PointerTrigger::onDown)
    .Field("onUp", &PointerTrigger::onUp)
    .Field("onClick", &PointerTrigger::onClick)
    .Field("onEnter", &PointerTrigger::onEnter)
    .Field("onExit", &PointerTrigger::onExit);

}  // namespace engine
