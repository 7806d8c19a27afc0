#pragma once
#include "DrawBatch.h"
#include "ViewProjection.h"

namespace engine {

class Painter;

// What a renderer needs to draw itself for one camera.
struct DrawContext {
    const ViewProjection& view;
    RenderBackend& backend;
    DrawBatch& batch;  // drawn in order
    DrawBatch& bloom;  // bright geometry, blurred and added after the camera's pass
    bool bloomOn = false;
};

}  // namespace engine
