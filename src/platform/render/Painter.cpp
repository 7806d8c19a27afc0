/*
 * Draws shapes, texts and vector art in output pixels, handing each to the backend at once rather
 * than gathering them. Geometry still waiting in a DrawBatch on the same backend therefore lands
 * on top unless it is flushed first. Most shapes are built in shared scratch buffers, with the
 * outline in poly_ and the vertices and indices in v_ and i_, and then submitted, which empties
 * the last two. Since the buffers are shared, one shape must be submitted before the next is
 * started.
 */
#include "Painter.h"

#include "DrawBatch.h"
#include "Material.h"
#include "Triangulator.h"
#include "VectorArt.h"

namespace engine {

namespace {
// Walks the corners clockwise on screen from the top right, with segs + 1 points on each. A radius
// of 12 gives 6 segments and 28 points. A radius of 0 still gives 12 points, three on each corner,
// so users must cope with coinciding neighbours.
void RoundedOutline(std::vector<Vec2>& out, const PixelRect& r, float radius) {
    out.clear();
    // More than half the shorter side would make the corner arcs overlap.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    int segs = std::clamp(static_cast<int>(radius / 2), 2, 12);
    Vec2 corners[4] = {{r.x + r.w - radius, r.y + radius}, {r.x + r.w - radius, r.y + r.h - radius},
                       {r.x + radius, r.y + r.h - radius}, {r.x + radius, r.y + radius}};
    // With y running down, -90 degrees points up, so the first arc runs from the top edge to the
    // right edge.
    float start[4] = {-90, 0, 90, 180};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= segs; ++i) {
            float a = (start[c] + 90.0f * static_cast<float>(i) / static_cast<float>(segs)) * kDeg2Rad;
            out.push_back({corners[c].x + std::cos(a) * radius, corners[c].y + std::sin(a) * radius});
        }
}
}  // namespace

void Painter::Submit(BlendMode blend) {
    backend_->DrawTriangles(v_.data(), static_cast<int>(v_.size()), i_.data(), static_cast<int>(i_.size()), blend);
    v_.clear();
    i_.clear();
}

void Painter::FillRect(const PixelRect& r, Color c, BlendMode blend) {
    v_ = {MakeVertex({r.x, r.y}, c), MakeVertex({r.x + r.w, r.y}, c), MakeVertex({r.x + r.w, r.y + r.h}, c),
          MakeVertex({r.x, r.y + r.h}, c)};
    i_ = {0, 1, 2, 0, 2, 3};
    Submit(blend);
}

void Painter::FillRectGradient(const PixelRect& r, Color top, Color bottom) {
    v_ = {MakeVertex({r.x, r.y}, top), MakeVertex({r.x + r.w, r.y}, top),
          MakeVertex({r.x + r.w, r.y + r.h}, bottom), MakeVertex({r.x, r.y + r.h}, bottom)};
    i_ = {0, 1, 2, 0, 2, 3};
    Submit(BlendMode::Alpha);
}

// A fan from the centre works because the outline is convex; the last triangle wraps back to the
// first rim point.
void Painter::FillRoundedRect(const PixelRect& r, float radius, Color c) {
    RoundedOutline(poly_, r, radius);
    Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
    v_.clear();
    i_.clear();
    v_.push_back(MakeVertex(mid, c));
    int n = static_cast<int>(poly_.size());
    for (Vec2 p : poly_) v_.push_back(MakeVertex(p, c));
    for (int k = 0; k < n; ++k) i_.insert(i_.end(), {0, 1 + k, 1 + (k + 1) % n});
    Submit(BlendMode::Alpha);
}

void Painter::StrokeRoundedRect(const PixelRect& r, float radius, float width, Color c) {
    RoundedOutline(poly_, r, radius);
    size_t n = poly_.size();
    Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
    v_.clear();
    i_.clear();
    // Inset each point along the bisector of its two edges' inward normals, so
    // the band keeps its width along straight sides and round corners alike.
    auto inward = [&](Vec2 from, Vec2 to, Vec2 at) {
        Vec2 e = (to - from).Normalized();
        Vec2 nrm{-e.y, e.x};
        // The normal is turned towards the centre, so the result does not depend on which way the
        // outline runs.
        return Vec2::Dot(nrm, mid - at) < 0 ? -nrm : nrm;
    };
    for (size_t k = 0; k < n; ++k) {
        Vec2 p = poly_[k], prev = poly_[(k + n - 1) % n], next = poly_[(k + 1) % n];
        Vec2 n1 = inward(prev, p, p), n2 = inward(p, next, p);
        Vec2 miter = (n1 + n2).Normalized();
        // Both normals are zero at a point whose neighbours coincide with it, as in the middle of
        // a corner with radius 0; it then moves towards the centre.
        if (miter.SqrLength() == 0) miter = (mid - p).Normalized();
        // Dividing by this lengthens the step at a bend. Where edges turn by 45 degrees it is
        // 0.924, so a width of 2 steps in by about 2.16; the floor limits the step to about 2.86
        // widths.
        float along = std::max(Vec2::Dot(miter, n1.SqrLength() > 0 ? n1 : miter), 0.35f);
        v_.push_back(MakeVertex(p, c));
        v_.push_back(MakeVertex(p + miter * (width / along), c));
    }
    for (size_t k = 0; k < n; ++k) {
        // Even vertices lie on the outline and odd ones on the inner side; the modulo closes the
        // band.
        int a = static_cast<int>(k * 2), b = static_cast<int>(((k + 1) % n) * 2);
        i_.insert(i_.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    Submit(BlendMode::Alpha);
}

void Painter::Fan(Vec2 center, float rx, float ry, Color inner, Color outer, BlendMode blend) {
    // One segment per 3 pixels of the larger radius, within limits: a radius of 90 gives 30
    // segments, a radius of 10 gets the minimum of 12.
    int segs = std::clamp(static_cast<int>(std::max(rx, ry) / 3), 12, 64);
    v_.clear();
    i_.clear();
    v_.push_back(MakeVertex(center, inner));
    for (int k = 0; k < segs; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segs);
        v_.push_back(MakeVertex({center.x + std::cos(a) * rx, center.y + std::sin(a) * ry}, outer));
        i_.insert(i_.end(), {0, 1 + k, 1 + (k + 1) % segs});
    }
    Submit(blend);
}

void Painter::FillCircle(Vec2 center, float radius, Color c, BlendMode blend) {
    if (radius > 0) Fan(center, radius, radius, c, c, blend);
}

void Painter::Glow(Vec2 center, float radius, Color c) {
    // The rim keeps the centre's red, green and blue, so only alpha falls off.
    if (radius > 0) Fan(center, radius, radius, c, {c.r, c.g, c.b, 0}, BlendMode::Additive);
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = (b - a).Normalized();
    // Two equal ends give no direction to widen the line across, so nothing is drawn.
    if (d.SqrLength() == 0) return;
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
    v_ = {MakeVertex(a + n, c), MakeVertex(b + n, c), MakeVertex(b - n, c), MakeVertex(a - n, c)};
    i_ = {0, 1, 2, 0, 2, 3};
    Submit(BlendMode::Alpha);
}

void Painter::FillPolygon(const Vec2* points, int count, Color c) {
    if (!points || count < 3) return;
    poly_.assign(points, points + count);
    // Pixels run y down: flip to the maths' winding for cleaning, then back.
    for (Vec2& p : poly_) p.y = -p.y;
    Triangulator::Clean(poly_);
    if (poly_.size() < 3) return;
    // An outline that crosses itself is replaced by its convex hull, which may cover more than the
    // outline did: a bow tie becomes the quad around it.
    if (Triangulator::SelfIntersects(poly_)) poly_ = Triangulator::ConvexHull(poly_);
    i_.clear();
    // The indices refer to poly_ after cleaning, so the vertices below must be made from it in the
    // same order, not from the caller's points.
    if (!Triangulator::EarClip(poly_, 0, i_)) return;
    v_.clear();
    for (Vec2 p : poly_) v_.push_back(MakeVertex({p.x, -p.y}, c));
    Submit(BlendMode::Alpha);
}

// Passes the caller's arrays straight through, leaving the scratch buffers alone.
void Painter::FillTriangles(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
                            BlendMode blend) {
    backend_->DrawTriangles(v, vertexCount, indices, indexCount, blend);
}

void Painter::Text(std::string_view utf8, Vec2 pos, float pixelSize, Color c, TextAlign align, FontStyle style) {
    backend_->DrawText(utf8, style, pixelSize, pos, align, c);
}

Vec2 Painter::MeasureText(std::string_view utf8, float pixelSize, FontStyle style) {
    return backend_->MeasureText(utf8, style, pixelSize);
}

void Painter::ArtPart(const VectorArt& art, std::string_view partName, Vec2 center, float ppu, float degrees,
                      const Material* material, Color tint) {
    const engine::ArtPart* part = art.FindPart(partName);
    if (!part) return;
    // The scale is folded into the rotation, so each point below is turned and scaled in one step.
    float cs = std::cos(degrees * kDeg2Rad) * ppu, sn = std::sin(degrees * kDeg2Rad) * ppu;
    Color chan[16];
    // A channel with no name, or any channel without a material, takes just the tint.
    for (size_t k = 0; k < part->channels.size() && k < 16; ++k)
        chan[k] = Multiply(part->channels[k].empty() || !material ? Color::White()
                                                                  : material->GetColor(part->channels[k]),
                           tint);
    const ArtMesh& m = part->mesh;
    // Ordinary triangles go first and the additive ones over them. Submit empties v_, and both
    // index lists address the whole mesh, so the vertices are rebuilt for each pass.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<int>& idx = pass == 0 ? m.fill : m.additive;
        if (idx.empty()) continue;
        v_.clear();
        for (size_t k = 0; k < m.positions.size(); ++k) {
            Vec2 p = m.positions[k];
            // Art has y up and pixels have y down, hence the subtraction. At 90 degrees and ppu
            // 100, the point (1, 0) lands 100 pixels above the centre, so positive angles turn
            // counterclockwise on screen.
            Vec2 s{center.x + p.x * cs - p.y * sn, center.y - (p.x * sn + p.y * cs)};
            // The mask keeps the index inside the 16 entries of chan.
            v_.push_back(MakeVertex(s, Multiply(m.colors[k], chan[m.channels[k] & 15])));
        }
        i_.assign(idx.begin(), idx.end());
        Submit(pass == 0 ? BlendMode::Alpha : BlendMode::Additive);
    }
}

}  // namespace engine
