/*
 * Fills in the part of a draw command common to all graphics; the caller then adjusts the returned
 * reference.
 */
#include "Graphic.h"

#include "platform/core/Object.h"

namespace engine {

UiDrawCommand& Graphic::AddCommand(UiBuildContext& ctx, UiDrawKind kind, const UiRect& screen) const {
    UiDrawCommand& c = ctx.list.Add(kind);
    c.rect = screen;
    // Starts as the whole rect; a partial fill narrows it afterwards.
    c.fillRect = screen;
    c.clip = ctx.clip;
    c.color = drawColor();
    c.source = gameObject().id();
    return c;
}

}  // namespace engine
