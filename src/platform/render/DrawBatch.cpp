/*
 * Gathers geometry until the blend changes, then draws it in one call.
 */
#include "DrawBatch.h"

namespace engine {

void DrawBatch::Begin(std::string_view label, BlendMode blend) {
    if (!backend_) return;
    bool labels = backend_->headless();
    // Flushing comes before the new blend and label are stored, so waiting geometry keeps its own.
    if (blend != blend_ || labels) Flush();
    blend_ = blend;
    if (labels) backend_->SetLabel(label);
}

void DrawBatch::Flush() {
    if (backend_ && !indices.empty())
        backend_->DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                static_cast<int>(indices.size()), blend_);
    Clear();
}

}  // namespace engine
