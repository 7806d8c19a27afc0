/*
 * Draws one part of a vector art file as coloured triangles. Resolve caches the part, PixelBounds
 * gives the system its screen box for culling, and Draw transforms and colours the mesh once, then
 * appends it to the batches. PixelBounds and Draw share Map, so the box and the picture agree.
 */
#include "ShapeRenderer.h"

#include <cfloat>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Preload.h"
#include "platform/core/World.h"
#include "RenderSystem.h"

namespace engine {

namespace {
const auto reg = RegisterType<ShapeRenderer>("ShapeRenderer")
                     .Base<Renderer>()
                     .Field("art", &ShapeRenderer::art)
                     .Field("part", &ShapeRenderer::part)
                     .Field("color", &ShapeRenderer::color);
[[maybe_unused]] const bool preloadReg = [] {
    RegisterPreload(TypeInfoOf<ShapeRenderer>(), [](World& w, const Component& c) {
        // Only once this world's drawing has named the art folder (as the game
        // does before its first scene): art read from another would be kept empty.
        const auto& r = static_cast<const ShapeRenderer&>(c);
        if (!r.art.empty() && w.FindSubsystem<RenderSystem>()) VectorArt::Load(r.art);
    });
    return true;
}();

// Mesh indices count from the mesh's first vertex, so they are shifted by the batch's base: with
// base 12, triangle 0, 1, 2 becomes 12, 13, 14. The base must be read before the vertices go in.
void Append(DrawBatch& b, const std::vector<DrawVertex>& verts, int first, int count, const std::vector<int>& idx) {
    int base = b.base();
    b.vertices.insert(b.vertices.end(), verts.begin() + first, verts.begin() + first + count);
    for (int i : idx) b.indices.push_back(base + i);
}
}  // namespace

void ShapeRenderer::SetArt(std::string artName, std::string partName) {
    art = std::move(artName);
    part = std::move(partName);
    Resolve();
}

// Runs on each bounds test and draw, so the usual case is the early return. A changed art name,
// part name or VectorArt generation triggers a new lookup; part_ points into loaded_, so the two
// are replaced together. A missing part is logged once per renderer.
void ShapeRenderer::Resolve() {
    if (loaded_ && loadedArt_ == art && loadedPart_ == part && loadedGen_ == VectorArt::Generation()) return;
    loadedGen_ = VectorArt::Generation();
    loadedArt_ = art;
    loadedPart_ = part;
    loaded_ = VectorArt::Load(art);
    part_ = loaded_->FindPart(part);
    if (!part_ && !reported_ && !loaded_->file.empty()) {
        log::Warn(loaded_->file, ": no part \"", part, "\" (for object \"", gameObject().name(), "\"); drawn as nothing");
        reported_ = true;
    }
}

const ArtPart* ShapeRenderer::artPart() {
    Resolve();
    return part_;
}

// Const, so it cannot call Resolve; before the first Resolve it asks VectorArt directly.
std::string ShapeRenderer::DefaultMaterialName() const {
    return loaded_ ? loaded_->defaultMaterial : VectorArt::Load(art)->defaultMaterial;
}

bool ShapeRenderer::Map(const ViewProjection& view, Affine2& a) const {
    const Transform& t = transform();
    return view.FlatToPixels(t.position(), t.TransformVector({1, 0, 0}), t.TransformVector({0, 1, 0}), a);
}

bool ShapeRenderer::PixelBounds(const ViewProjection& view, PixelRect& out) {
    const ArtPart* p = artPart();
    Affine2 a;
    if (!p || !Map(view, a)) return false;
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    // All four corners are needed once the object is rotated. A box from (0, 0) to (2, 1) turned
    // by 45 degrees is 2.12 wide, but its min and max corners alone would give 0.71.
    for (Vec2 c : {p->boundsMin, p->boundsMax, Vec2{p->boundsMin.x, p->boundsMax.y}, Vec2{p->boundsMax.x, p->boundsMin.y}}) {
        Vec2 s = a.Apply(c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return std::isfinite(x0) && std::isfinite(y1);
}

void ShapeRenderer::Draw(DrawContext& ctx) {
    const ArtPart* p = artPart();
    Affine2 a;
    if (!p || !Map(ctx.view, a)) return;
    const Material& mat = activeMaterial();
    Color chan[16];
    // Colours are worked out per channel rather than per vertex. A channel without a name takes
    // white, so only the renderer's colour tints it. Higher channel numbers wrap: with 16 slots,
    // 17 reads slot 1.
    size_t nc = std::min<size_t>(p->channels.size(), 16);
    for (size_t k = 0; k < nc; ++k)
        chan[k] = Multiply(p->channels[k].empty() ? Color::White() : mat.GetColor(p->channels[k]), color);
    Vec2 offsets[8];
    // Vertices using a pattern past the eighth keep their plain channel colour.
    size_t np = std::min<size_t>(p->patterns.size(), 8);
    for (size_t k = 0; k < np; ++k) offsets[k] = mat.GetTextureOffset(p->patterns[k].offsetProperty);

    const ArtMesh& m = p->mesh;
    // Transformed once, then used by the fill run, the additive run and the bloom.
    static std::vector<DrawVertex> scratch;
    scratch.clear();
    for (size_t k = 0; k < m.positions.size(); ++k) {
        Color c = Multiply(m.colors[k], chan[m.channels[k] % nc]);
        if (m.patterns[k] != kNoPattern && m.patterns[k] < np) {
            const ArtPattern& pat = p->patterns[m.patterns[k]];
            // Distance along the stripe direction in periods, plus the material's offset, so
            // raising the offset by 1 scrolls one full period. At distance 0.5 with period 2 and
            // offset 0 the phase is 0.25, the sine is 1 and the colour is pat.b; offset 0.5 gives
            // phase 0.75 and pat.a.
            float phase = Vec2::Dot(m.positions[k], pat.direction) / pat.period + offsets[m.patterns[k]].x;
            c = Multiply(c, Color::Lerp(pat.a, pat.b, 0.5f + 0.5f * std::sin(2 * kPi * phase)));
        }
        scratch.push_back(MakeVertex(a.Apply(m.positions[k]), c));
    }
    int count = static_cast<int>(scratch.size());
    std::string_view label = gameObject().name();
    // Fill goes in before additive, so this shape's glow lands on top of its own body.
    if (!m.fill.empty()) {
        ctx.batch.Begin(label, BlendMode::Alpha);
        Append(ctx.batch, scratch, 0, count, m.fill);
    }
    if (!m.additive.empty()) {
        ctx.batch.Begin(label, BlendMode::Additive);
        Append(ctx.batch, scratch, 0, count, m.additive);
    }
    // Goes to the separate bloom batch, which DrawView submits after all renderers; skipped when
    // the camera has no active bloom.
    if (ctx.bloomOn && !m.bloom.empty()) Append(ctx.bloom, scratch, 0, count, m.bloom);
}

}  // namespace engine
