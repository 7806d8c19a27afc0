/*
 * Registers the component and its victoryMusic field so scene data can set the track.
 */
#include "presentation/VictoryCanvasMusic.h"

#include "platform/core/Registry.h"

namespace vorlan {

static const auto kVictoryCanvasMusicType =
    engine::RegisterType<VictoryCanvasMusic>("VictoryCanvasMusic")
        .Field("victoryMusic", &VictoryCanvasMusic::victoryMusic);

}  // namespace vorlan
