/*
 * Start schedules Move by name, and the other registered operation simply forwards to Move.
 */
#include "scenery/SetIndex.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kSetIndexType = engine::RegisterType<SetIndex>("SetIndex")
                                      .Field("time", &SetIndex::time)
                                      .Op("Move", &SetIndex::Move)
                                      .Op("WWWWWWWWWWWWW", &SetIndex::WWWWWWWWWWWWW);

void SetIndex::Start() { Invoke("Move", time); }

// Holds only until the siblings change: one added or moved to the end later comes after this
// object.
void SetIndex::Move() { transform().SetAsLastSibling(); }

void SetIndex::WWWWWWWWWWWWW() { Move(); }

}  // namespace vorlan
