/*
 * Draws a light as a fan of triangles that fades from a bright centre through a middle ring to a
 * transparent rim. The position and radius are projected to pixels, and the same geometry goes to
 * the main batch and, when bloom is on, to the bloom batch.
 */
#include "Light2D.h"

#include "Bloom.h"
#include "platform/core/Object.h"

namespace engine {

namespace {
const auto reg = [] {
    RegisterEnum<Light2D::Shape>({{"Circle", 0}, {"Cone", 1}});
    return RegisterType<Light2D>("Light2D")
        .Base<Renderer>()
        .Field("color", &Light2D::color)
        .Field("intensity", &Light2D::intensity)
        .Field("radius", &Light2D::radius)
        .Field("shape", &Light2D::shape)
        .Field("coneAngle", &Light2D::coneAngle)
        .Field("volumetric", &Light2D::volumetric);
}();
}  // namespace

float Light2D::effectiveIntensity() const {
    return std::max(0.0f, intensity * (volumetric ? LightBeams::intensity : 1.0f));
}

// The square covers the full radius for cones too, whatever way they point.
bool Light2D::PixelBounds(const ViewProjection& view, PixelRect& out) {
    Vec3 p = transform().position();
    Vec2 c;
    if (!view.WorldToPixel(p, c)) return false;
    float r = radius * view.PixelsPerUnit(view.ToView(p).z);
    out = {c.x - r, c.y - r, 2 * r, 2 * r};
    return r > 0;
}

void Light2D::Draw(DrawContext& ctx) {
    Vec3 p = transform().position();
    Vec2 c;
    float k = effectiveIntensity();
    if (k <= 0 || !ctx.view.WorldToPixel(p, c)) return;
    float r = radius * ctx.view.PixelsPerUnit(ctx.view.ToView(p).z);
    Color base = Multiply(color, activeMaterial().GetColor("_Color"));
    // Intensity acts through alpha, capped at 1: a base alpha of 1 at intensity 0.6 gives 0.6 here
    // and 0.27 at the middle ring.
    Color inner{base.r, base.g, base.b, std::min(1.0f, base.a * k)};
    Color mid{base.r, base.g, base.b, inner.a * 0.45f};
    Color outer{base.r, base.g, base.b, 0};
    bool cone = shape == Shape::Cone;
    Vec3 right = transform().TransformDirection({1, 0, 0});
    float dir = std::atan2(right.y, right.x);
    float half = std::clamp(coneAngle, 1.0f, 360.0f) * 0.5f * kDeg2Rad;
    int segs = cone ? 12 : 28;
    for (DrawBatch* b : {&ctx.batch, ctx.bloomOn ? &ctx.bloom : nullptr}) {
        if (!b) continue;
        if (b == &ctx.batch) b->Begin(gameObject().name(), BlendMode::Additive);
        int base0 = b->base();
        b->vertices.push_back(MakeVertex(c, inner));
        // A cone is open, so 12 segments need 13 rim points; a circle reuses its first point to
        // close.
        int ringCount = cone ? segs + 1 : segs;
        for (int i = 0; i < ringCount; ++i) {
            float a = cone ? dir - half + 2 * half * static_cast<float>(i) / static_cast<float>(segs)
                           : 2 * kPi * static_cast<float>(i) / static_cast<float>(segs);
            Vec2 u{std::cos(a), -std::sin(a)};  // pixels run y down
            b->vertices.push_back(MakeVertex(c + u * (r * 0.35f), mid));
            b->vertices.push_back(MakeVertex(c + u * r, outer));
        }
        int edges = cone ? segs : segs;
        for (int i = 0; i < edges; ++i) {
            // The wrap matters only for circles: at i = 27 the next point is (28 % 28) = 0, while
            // a cone's last edge has i = 11 and reaches point 12 of 13.
            int m0 = base0 + 1 + i * 2, m1 = base0 + 1 + ((i + 1) % ringCount) * 2;
            b->indices.insert(b->indices.end(), {base0, m0, m1});
            b->Quad(m0, m0 + 1, m1 + 1, m1);
        }
    }
}

}  // namespace engine
