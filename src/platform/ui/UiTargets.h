#pragma once
// The screen rects a pointer can press right now: each interface object that
// would receive a tap (it or an ancestor handles pointers, it is interactable
// and nothing drawn over it takes the tap first). For the soak bot, which taps
// buttons the way a player hunting for them would.
#include <vector>

#include "UiTypes.h"

namespace engine {

class UISystem;
class World;

// From the last layout's draw list; one rect per target, back to front,
// clipped to what is visible. Clears `out` first.
void CollectTapTargets(const World& world, const UISystem& ui, std::vector<UiRect>& out);

}  // namespace engine
