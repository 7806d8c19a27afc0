/*
 * Registers Line and its two points under their names.
 */
#include "scenery/Line.h"

#include "platform/core/Registry.h"

namespace vorlan {

static const auto kLineType = engine::RegisterType<Line>("Line").Field("p0", &Line::p0).Field("p1", &Line::p1);

}  // namespace vorlan
