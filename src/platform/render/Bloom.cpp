/*
 * Makes the component and its two tunable fields known by name at program start.
 */
#include "Bloom.h"

#include "platform/core/Registry.h"

namespace engine {
namespace {
const auto reg = RegisterType<Bloom>("Bloom")
                     .Field("intensity", &Bloom::intensity)
                     .Field("layerDepthBias", &Bloom::layerDepthBias);
}
}  // namespace engine
