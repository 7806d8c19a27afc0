/*
 * Draws a body of water as a strip of columns whose top edge is recomputed at each draw.
 * RebuildMesh turns the sizes into a column count and gives the WaterRipple2D on the same object a
 * matching number of springs. SurfaceY adds that ripple's displacement and the material's waves to
 * the rest height, and Draw builds the vertices from it. PixelBounds is where changed sizes are
 * noticed, so it has to run before Draw for the columns to fit them.
 */
#include "WaterMesh2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "WaterRipple2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
const auto reg = RegisterType<WaterMesh2D>("WaterMesh2D")
                     .Base<Renderer>()
                     .Field("width", &WaterMesh2D::width)
                     .Field("height", &WaterMesh2D::height)
                     .Field("resolution", &WaterMesh2D::resolution)
                     .Field("surfaceColor", &WaterMesh2D::surfaceColor)
                     .Field("deepColor", &WaterMesh2D::deepColor)
                     .Field("foamColor", &WaterMesh2D::foamColor)
                     .Field("foamWidth", &WaterMesh2D::foamWidth)
                     .Op("RebuildMesh", &WaterMesh2D::RebuildMesh);
// A strip wider than this many columns is drawn at a coarser resolution.
constexpr int kMaxColumns = 2048;
constexpr float kTwoPi = 6.28318531f;
}  // namespace

void WaterMesh2D::Awake() { RebuildMesh(); }

float WaterMesh2D::columnSpacing() const {
    // Columns sit on both edges, so there is one gap fewer than columns: 33 columns over width 8
    // are 0.25 apart.
    return columns_ > 1 ? width / static_cast<float>(columns_ - 1) : 1;
}

void WaterMesh2D::RebuildMesh() {
    // Stored before the checks, so a rejected finite size is not rebuilt at every PixelBounds.
    builtWidth_ = width, builtHeight_ = height, builtResolution_ = resolution;
    std::string problem;
    if (!std::isfinite(width) || width <= 0) problem = "width " + std::to_string(width);
    else if (!std::isfinite(height) || height < 0) problem = "height " + std::to_string(height);
    if (!problem.empty()) {
        columns_ = 0;
        // A NaN size never equals its stored copy and comes here on each PixelBounds; comparing
        // the text still keeps it to one log line.
        if (problem != reported_)
            log::Warn("water surface \"", gameObject().name(), "\": ", problem, " holds no surface; drawn as nothing");
        reported_ = problem;
    } else {
        reported_.clear();
        float perUnit = std::isfinite(resolution) && resolution > 0 ? resolution : 1;
        float n = std::ceil(width * perUnit);
        // Clamping while still a float keeps a huge product out of the int cast. Width 8 at
        // resolution 4 gives 32 gaps and 33 columns; a tiny width still gets 2, the fewest that
        // Draw accepts.
        columns_ = static_cast<int>(std::clamp(n, 1.0f, static_cast<float>(kMaxColumns - 1))) + 1;
    }
    if (auto* ripple = gameObject().GetComponent<WaterRipple2D>()) ripple->Resize(columns_, leftEdge(), columnSpacing());
}

float WaterMesh2D::SurfaceY(int column) const {
    float top = height * 0.5f;
    // Outside the strip, or with no columns at all, the answer is the rest height.
    if (column < 0 || column >= columns_) return top;
    const Material& mat = const_cast<WaterMesh2D*>(this)->activeMaterial();
    float x = leftEdge() + columnSpacing() * static_cast<float>(column);
    if (auto* ripple = gameObject().GetComponent<WaterRipple2D>())
        top += mat.GetFloat("_RippleScale", 1) * ripple->Displacement(column);
    float amp = mat.GetFloat("_WaveAmplitude", 0);
    if (amp != 0) {
        // The floor keeps the division below away from zero.
        float len = std::max(mat.GetFloat("_WaveLength", 3), 0.1f);
        // Subtracting time moves the main swell toward +x: at length 3 and speed 1.2 it travels
        // 3.6 units per second. The weights 0.7 and 0.3 add up to 1, so the sum stays within the
        // amplitude.
        float phase = kTwoPi * (x / len - mat.GetFloat("_WaveSpeed", 1) * Time::time());
        // Two crossing swells read as water rather than a sine.
        top += amp * (0.7f * std::sin(phase) + 0.3f * std::sin(2.3f * phase + 1.7f));
    }
    return top;
}

bool WaterMesh2D::Map(const ViewProjection& view, Affine2& a) const {
    const Transform& t = transform();
    return view.FlatToPixels(t.position(), t.TransformVector({1, 0, 0}), t.TransformVector({0, 1, 0}), a);
}

bool WaterMesh2D::PixelBounds(const ViewProjection& view, PixelRect& out) {
    // Sizes changed by code since the last build lay the columns out again.
    if (width != builtWidth_ || height != builtHeight_ || resolution != builtResolution_) RebuildMesh();
    Affine2 a;
    if (columns_ < 2 || !Map(view, a)) return false;
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    // With height 3 the box reaches up to 3.0, twice the rest level of 1.5.
    float w = width * 0.5f, top = height * 0.5f + 1.5f;  // room for waves and splashes
    // Takes all four corners, because on a rotated object any of them can be the outermost in
    // pixels.
    for (Vec2 c : {Vec2{-w, -height * 0.5f}, Vec2{w, -height * 0.5f}, Vec2{-w, top}, Vec2{w, top}}) {
        Vec2 s = a.Apply(c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return std::isfinite(x0) && std::isfinite(y1);
}

void WaterMesh2D::Draw(DrawContext& ctx) {
    Affine2 a;
    if (columns_ < 2 || !Map(ctx.view, a)) return;
    Color tint = activeMaterial().GetColor("_Color");
    Color surf = Multiply(surfaceColor, tint), deep = Multiply(deepColor, tint);
    // Same colour at zero alpha, so the foam fades out without shifting its hue.
    Color foam = Multiply(foamColor, tint), foamEnd{foam.r, foam.g, foam.b, 0};
    float bottom = -height * 0.5f;
    DrawBatch& b = ctx.batch;
    b.Begin(gameObject().name(), BlendMode::Alpha);
    int base = b.base();
    // Four rows per column: bottom, under the foam, foam top, foam edge.
    for (int i = 0; i < columns_; ++i) {
        float x = leftEdge() + columnSpacing() * static_cast<float>(i);
        // A trough deeper than the body stops at the bottom, which keeps the quads from turning
        // inside out.
        float top = std::max(SurfaceY(i), bottom);
        float under = std::max(top - foamWidth, bottom);
        // Shade follows height above the bottom: at rest with height 3 and foamWidth 0.16, under
        // is 1.34 and f about 0.95. A zero height takes 1 instead of dividing by it.
        float f = height > 0 ? std::clamp((under - bottom) / height, 0.0f, 1.0f) : 1;
        b.vertices.push_back(MakeVertex(a.Apply({x, bottom}), deep));
        b.vertices.push_back(MakeVertex(a.Apply({x, under}), Color::Lerp(deep, surf, f)));
        b.vertices.push_back(MakeVertex(a.Apply({x, top}), foam));
        // Same place as the second vertex but with its own colour, so the foam's fade does not
        // touch the body's shading.
        b.vertices.push_back(MakeVertex(a.Apply({x, under}), foamEnd));
    }
    for (int i = 0; i + 1 < columns_; ++i) {
        // Column i owns the four vertices from base + 4i, in the order pushed above; q is the same
        // row set one column on.
        int p = base + i * 4, q = p + 4;
        b.Quad(p, q, q + 1, p + 1);      // body
        b.Quad(p + 3, q + 3, q + 2, p + 2);  // foam line
    }
}

}  // namespace engine
