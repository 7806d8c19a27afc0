/*
 * Projects a list of points to pixels and builds a soft-edged strip through them. Both the bounds
 * and the drawing start with the same projection step, which refills two parallel scratch arrays
 * of pixel positions and widths, so neither depends on the other having run first.
 */
#include "LineRenderer.h"

#include <cfloat>

#include "platform/core/Object.h"

namespace engine {

namespace {
const auto reg = RegisterType<LineRenderer>("LineRenderer")
                     .Base<Renderer>()
                     .Field("positions", &LineRenderer::positions)
                     .Field("startWidth", &LineRenderer::startWidth)
                     .Field("endWidth", &LineRenderer::endWidth)
                     .Field("startColor", &LineRenderer::startColor)
                     .Field("endColor", &LineRenderer::endColor)
                     .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                     .Field("additive", &LineRenderer::additive);
}

// An index out of range is ignored; the list grows only through SetPositionCount or positions
// itself.
void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3{};
}

// Fills px_ and widthPx_ with one entry per point. One point that is not finite or cannot be
// projected rejects the whole line, and the arrays are then incomplete, so callers must stop on
// false.
bool LineRenderer::Project(const ViewProjection& view) {
    px_.clear();
    widthPx_.clear();
    if (positions.size() < 2) return false;
    const Transform& t = transform();
    float scale = useWorldSpace ? 1.0f : std::fabs(t.lossyScale().x);
    size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        Vec3 w = useWorldSpace ? positions[i] : t.TransformPoint(positions[i]);
        Vec2 p;
        if (!math::IsFinite(w) || !view.WorldToPixel(w, p)) return false;
        float k = view.PixelsPerUnit(view.ToView(w).z);
        // At least two points are guaranteed above, so n - 1 is never zero.
        float f = static_cast<float>(i) / static_cast<float>(n - 1);
        px_.push_back(p);
        widthPx_.push_back(std::max(math::LerpUnclamped(startWidth, endWidth, f) * scale * k, 0.0f));
    }
    return true;
}

bool LineRenderer::PixelBounds(const ViewProjection& view, PixelRect& out) {
    if (!Project(view)) return false;
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (size_t i = 0; i < px_.size(); ++i) {
        float h = widthPx_[i] * 0.5f;
        x0 = std::min(x0, px_[i].x - h), y0 = std::min(y0, px_[i].y - h);
        x1 = std::max(x1, px_[i].x + h), y1 = std::max(y1, px_[i].y + h);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
    if (!Project(ctx.view)) return;
    Color tint = activeMaterial().GetColor("_Color");
    size_t n = px_.size();
    bool bloom = ctx.bloomOn && additive;
    ctx.batch.Begin(gameObject().name(), additive ? BlendMode::Additive : BlendMode::Alpha);
    for (DrawBatch* b : {&ctx.batch, bloom ? &ctx.bloom : nullptr}) {
        if (!b) continue;
        int base = b->base();
        for (size_t i = 0; i < n; ++i) {
            Vec2 d0 = i > 0 ? (px_[i] - px_[i - 1]).Normalized() : Vec2{};
            Vec2 d1 = i + 1 < n ? (px_[i + 1] - px_[i]).Normalized() : Vec2{};
            Vec2 d = (d0 + d1).Normalized();
            // The two directions cancel when the line folds straight back, and both are zero
            // between coinciding points. The outgoing direction is used then, or the x axis as a
            // last resort.
            if (d.SqrLength() == 0) d = d1.SqrLength() ? d1 : Vec2{1, 0};
            Vec2 nrm{-d.y, d.x};
            // Widens the joint so the strip keeps its width through a bend. A 90 degree turn gives
            // a dot product of 0.707 and a factor of 1.41; the 0.35 floor caps spikes at sharp
            // turns to about 2.86.
            float miter = 1.0f / std::max(Vec2::Dot(nrm, Vec2{-(d1.SqrLength() ? d1 : d0).y, (d1.SqrLength() ? d1 : d0).x}), 0.35f);
            float h = widthPx_[i] * 0.5f * miter;
            float f = static_cast<float>(i) / static_cast<float>(n - 1);
            Color c = Multiply(Color::Lerp(startColor, endColor, f), tint);
            Color edge{c.r, c.g, c.b, 0};
            // Four lanes across: soft edge, solid core, solid core, soft edge.
            Vec2 p = px_[i];
            // The solid part stops 1.5 pixels short of the half width, but thin lines keep at
            // least 55 percent: h = 10 gives 8.5, h = 2 gives 1.1.
            float core = std::max(h - 1.5f, h * 0.55f);
            b->vertices.push_back(MakeVertex(p + nrm * (h + 1.0f), edge));
            b->vertices.push_back(MakeVertex(p + nrm * core, c));
            b->vertices.push_back(MakeVertex(p - nrm * core, c));
            b->vertices.push_back(MakeVertex(p - nrm * (h + 1.0f), edge));
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            // Each point owns four vertices, so a and c are the starts of neighbouring rows; three
            // lanes join them.
            int a = base + static_cast<int>(i * 4), c = a + 4;
            for (int lane = 0; lane < 3; ++lane) b->Quad(a + lane, c + lane, c + lane + 1, a + lane + 1);
        }
    }
}

}  // namespace engine
