/*
 * Turns JSON descriptions of flat shapes into coloured triangles appended to the mesh of `part_`.
 * `Build` reads the outline as a polygon, repairs or rejects it, then reads the paint and passes
 * both to `AddFill` and `AddStroke`. Gradients are baked into vertex colours, so fills are cut
 * into smaller triangles where plain corner colours would not follow them. Everything ends in
 * `Emit`, which appends vertices with their tint channel and pattern index, and lists the
 * triangles for normal, additive and bloom drawing.
 */
#include "ShapeBuilder.h"

#include <array>
#include <set>

#include "Triangulator.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;
using Tri = std::array<Vec2, 3>;
// Bound for coordinates and for each number read through `ReadFloat`, such as radii, widths and
// angles.
constexpr float kMaxCoord = 1e4f;
constexpr size_t kMaxPoints = 4096;
// A soft limit: `Subdivide` stops splitting beyond it but still keeps the triangles that remain,
// so a result can be larger.
constexpr size_t kMaxTriangles = 20000;
enum { kFill = 0, kAdditive = 1 };

bool Finite(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoord; }

// A missing or non-numeric value leaves `out` alone, so callers can preset a default. A number out
// of range is stored before false is returned.
bool ReadFloat(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return Finite(out);
}

// A string property, or `def` when absent; false when present but not a string.
bool ReadText(const Json& j, const char* key, std::string& out, const std::string& def) {
    auto it = j.find(key);
    // Set first, so a caller that only warns on false still holds the default: a numeric "tint"
    // leaves "_Color".
    out = def;
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Angles are in degrees and both ends are included, giving segs + 1 points. A full turn therefore
// repeats its first point at the end, and closed shapes have to drop it.
void ArcPoints(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float a0, float a1, int segs) {
    for (int i = 0; i <= segs; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segs)) * kDeg2Rad;
        out.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
}

// Radius 1 gives 36 segments; from radius 3.25 up the count stays at 72.
int Segments(float r) { return std::clamp(static_cast<int>(20 + r * 16), 20, 72); }

std::vector<Tri> ToTris(const std::vector<Vec2>& pos, const std::vector<int>& idx) {
    std::vector<Tri> t;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) t.push_back({pos[idx[i]], pos[idx[i + 1]], pos[idx[i + 2]]});
    return t;
}

// Splits triangles along the line where `f` crosses `iso`, so per-vertex
// colours follow a gradient with more than two stops exactly.
template <class F>
void Slice(std::vector<Tri>& tris, F f, float iso) {
    std::vector<Tri> out;
    for (const Tri& t : tris) {
        // Signed distance of each corner from the cutting line. A corner exactly on the line
        // counts as above it.
        float s[3] = {f(t[0]) - iso, f(t[1]) - iso, f(t[2]) - iso};
        int below = (s[0] < 0) + (s[1] < 0) + (s[2] < 0);
        if (below == 0 || below == 3) {
            out.push_back(t);
            continue;
        }
        // The lone vertex is the one on its own side.
        int lone = 0;
        for (int i = 0; i < 3; ++i)
            if ((s[i] < 0) == (below == 1)) lone = i;
        // Taking the other two corners in cyclic order keeps the winding of the pieces the same as
        // the triangle's.
        int b = (lone + 1) % 3, c = (lone + 2) % 3;
        auto cut = [&](int i, int j) {
            // Always from the lower-valued end, so neighbours cut shared edges identically.
            if (s[i] > s[j]) std::swap(i, j);
            // The ends lie on different sides, so the divisor is never zero. Values -0.25 and 0.75
            // give k = 0.25, a quarter of the way from the lower end.
            float k = s[i] / (s[i] - s[j]);
            return t[i] + (t[j] - t[i]) * k;
        };
        Vec2 pb = cut(lone, b), pc = cut(lone, c);
        // The lone corner keeps a small triangle; the four-sided rest becomes two.
        out.push_back({t[lone], pb, pc});
        out.push_back({pb, t[b], t[c]});
        out.push_back({pb, t[c], pc});
    }
    tris.swap(out);
}

// Halves the longest edge of each triangle that is too long, pass after pass. `maxLen` is a goal,
// not a guarantee: eight passes or the triangle limit can end the work earlier.
void Subdivide(std::vector<Tri>& tris, float maxLen) {
    for (int pass = 0; pass < 8 && tris.size() < kMaxTriangles; ++pass) {
        std::vector<Tri> out;
        bool split = false;
        for (const Tri& t : tris) {
            int e = 0;
            float best = 0;
            for (int i = 0; i < 3; ++i) {
                float l = (t[(i + 1) % 3] - t[i]).SqrLength();
                if (l > best) best = l, e = i;
            }
            // Lengths are compared squared, which saves the roots. Once the limit is passed, the
            // remaining triangles are copied whole so that no area is lost.
            if (best <= maxLen * maxLen || out.size() > kMaxTriangles) {
                out.push_back(t);
                continue;
            }
            split = true;
            // Both halves keep the corner opposite the split edge and the original winding.
            Vec2 m = (t[e] + t[(e + 1) % 3]) * 0.5f;
            out.push_back({t[e], m, t[(e + 2) % 3]});
            out.push_back({m, t[(e + 1) % 3], t[(e + 2) % 3]});
        }
        tris.swap(out);
        if (!split) break;
    }
}
}  // namespace

// Accepts a hex string or an array of three or four numbers; alpha is 1 when left out. The short
// form "#f80" expands to "#ff8800". Array values only have to be finite, so they may exceed 1.
bool ReadArtColor(const Json& j, Color& out) {
    if (j.is_string()) {
        std::string h = j.get<std::string>();
        if (h.size() == 4 && h[0] == '#')  // short form #rgb
            h = std::string("#") + h[1] + h[1] + h[2] + h[2] + h[3] + h[3];
        return Color::FromHex(h.c_str(), out);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            v[i] = j[i].get<float>();
            if (!std::isfinite(v[i])) return false;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

// Needs exactly two numbers. `out` is already overwritten when the range check fails, so use it
// only after true.
bool ReadArtVec2(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return Finite(out.x) && Finite(out.y);
}

// Position along the gradient, from 0 to 1. For a linear one from (0, -1) to (0, 1), the point (5,
// 0.5) projects to 3 / 4 = 0.75. If both ends coincide the result is 0 instead of a division by
// zero.
float Paint::Param(Vec2 p) const {
    if (kind == Linear) {
        Vec2 d = to - from;
        float l2 = d.SqrLength();
        return l2 > 0 ? math::Clamp01(Vec2::Dot(p - from, d) / l2) : 0.0f;
    }
    if (kind == Radial) return math::Clamp01((p - center).Length() / std::max(radius, 1e-6f));
    return 0;
}

Color Paint::At(Vec2 p) const {
    // Pattern vertices stay white; the two pattern colours travel in the part's ArtPattern entry
    // instead.
    if (kind == Pattern) return Color::White();
    if (kind == Solid || colors.size() == 1) return colors.empty() ? Color::White() : colors[0];
    float t = Param(p);
    // Finds the first stop at or after t and blends from the one before it. With stops 0, 0.5 and
    // 1, t = 0.75 lands halfway between the second and third colours. `stops` must be as long as
    // `colors`, which `ReadPaint` ensures for gradients.
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i]) {
            float span = stops[i] - stops[i - 1];
            return Color::Lerp(colors[i - 1], colors[i], span > 0 ? (t - stops[i - 1]) / span : 1.0f);
        }
    return colors.back();
}

// Returns false so that callers can log and leave in one statement.
bool ShapeBuilder::Fail(const std::string& why) {
    log::Warn(where_, ": ", why, "; shape skipped");
    return false;
}

void ShapeBuilder::Warn(const std::string& why) { log::Warn(where_, ": ", why); }

// Index of a tint name in the part's channel list. A name is appended on first use, so shapes with
// the same tint share a channel, and vertices store the index as one byte.
uint8_t ShapeBuilder::Channel(const std::string& name) {
    for (size_t i = 0; i < part_.channels.size(); ++i)
        if (part_.channels[i] == name) return static_cast<uint8_t>(i);
    if (part_.channels.size() >= 16) {
        Warn("more than 16 tint properties in one part; \"" + name + "\" tints as \"_Color\"");
        return Channel("_Color");
    }
    part_.channels.push_back(name);
    return static_cast<uint8_t>(part_.channels.size() - 1);
}

// Fills `poly` with the shape's corners in order; the closing edge from last to first is implied.
// Generated shapes run with rising angle, while a polygon keeps its given order. `center` and
// `radius` matter to the caller only when `isCircle` comes back true.
bool ShapeBuilder::Outline(const Json& s, std::vector<Vec2>& poly, bool& isCircle, Vec2& center,
                           float& radius) {
    std::string type;
    if (!ReadText(s, "type", type, "")) return Fail("\"type\" must be a string");
    isCircle = false;
    // False both for a missing key and for a malformed value; optional keys are therefore tested
    // with `contains` first.
    auto vec = [&](const char* key, Vec2& v) {
        auto it = s.find(key);
        return it != s.end() && ReadArtVec2(*it, v);
    };
    if (type == "polygon") {
        auto it = s.find("points");
        if (it == s.end() || !it->is_array()) return Fail("polygon without \"points\"");
        if (it->size() > kMaxPoints) return Fail("polygon with more than 4096 points");
        for (size_t i = 0; i < it->size(); ++i) {
            Vec2 p;
            if (!ReadArtVec2((*it)[i], p)) return Fail("points[" + std::to_string(i) + "] is not a finite [x, y]");
            poly.push_back(p);
        }
        return true;
    }
    Vec2 size;
    if (type == "box" || type == "roundedBox" || type == "ellipse") {
        if (!vec("size", size)) return Fail(type + " without a finite \"size\"");
        if (s.contains("center") && !vec("center", center)) return Fail("\"center\" is not a finite [x, y]");
        if (size.x <= 0 || size.y <= 0) return Fail(type + " of zero size");
        Vec2 h = size * 0.5f;
        if (type == "box") {
            poly = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + h, center + Vec2{-h.x, h.y}};
        } else if (type == "ellipse") {
            ArcPoints(poly, center, h.x, h.y, 0, 360, Segments(std::max(h.x, h.y)));
            // The point at 360 degrees repeats the one at 0.
            poly.pop_back();
        } else {
            float r = 0;
            if (!ReadFloat(s, "radius", r) || r < 0) return Fail("roundedBox without a finite \"radius\"");
            // Arcs cannot be wider than half a side: a 4 by 2 box with radius 3 gets radius 1,
            // which rounds its short ends completely.
            r = std::min({r, h.x, h.y});
            int segs = std::clamp(static_cast<int>(4 + r * 16), 4, 16);
            // Four quarter arcs starting at the lower right, each joined to the next by a straight
            // side. Radius 0 puts all points of an arc on its corner.
            ArcPoints(poly, center + Vec2{h.x - r, -h.y + r}, r, r, -90, 0, segs);
            ArcPoints(poly, center + Vec2{h.x - r, h.y - r}, r, r, 0, 90, segs);
            ArcPoints(poly, center + Vec2{-h.x + r, h.y - r}, r, r, 90, 180, segs);
            ArcPoints(poly, center + Vec2{-h.x + r, -h.y + r}, r, r, 180, 270, segs);
        }
        return true;
    }
    if (type == "circle") {
        if (s.contains("center") && !vec("center", center)) return Fail("\"center\" is not a finite [x, y]");
        if (!ReadFloat(s, "radius", radius)) return Fail("circle without a finite \"radius\"");
        if (radius <= 0) return Fail("circle of zero size");
        ArcPoints(poly, center, radius, radius, 0, 360, Segments(radius));
        poly.pop_back();
        // Lets `Build` skip the polygon repair and `AddFill` use a fan around the centre.
        isCircle = true;
        return true;
    }
    if (type == "capsule") {
        Vec2 a, b;
        float r = 0;
        if (!vec("from", a) || !vec("to", b) || !ReadFloat(s, "radius", r))
            return Fail("capsule needs finite \"from\", \"to\" and \"radius\"");
        if (r <= 0) return Fail("capsule of zero size");
        // Half a circle around each end, facing away from the other; the straight sides come from
        // joining them. From (0, 0) to (2, 0) the angle is 0, so the arcs run from -90 to 90 and
        // from 90 to 270. Equal ends give a plain circle.
        float ang = std::atan2(b.y - a.y, b.x - a.x) * kRad2Deg;
        int segs = std::clamp(static_cast<int>(8 + r * 16), 8, 32);
        ArcPoints(poly, b, r, r, ang - 90, ang + 90, segs);
        ArcPoints(poly, a, r, r, ang + 90, ang + 270, segs);
        return true;
    }
    return Fail("unknown shape type \"" + type + "\"");
}

// Reads a plain colour or a gradient object into `p`. A plain colour leaves `stops` empty; a
// gradient gets one stop per colour, in rising order.
bool ShapeBuilder::ReadPaint(const Json& j, Paint& p) {
    if (j.is_string() || j.is_array()) {
        Color c;
        if (!ReadArtColor(j, c)) return Fail("fill colour is not \"#rrggbb\" or [r, g, b, a]");
        p.colors = {c};
        return true;
    }
    if (!j.is_object()) return Fail("fill is neither a colour nor a gradient");
    const char* kinds[] = {"linear", "radial", "pattern"};
    const Json* list = nullptr;
    for (int k = 0; k < 3; ++k)
        if (j.contains(kinds[k])) {
            // k + 1 ties the order of `kinds` to the order of the Paint::Kind values, so change
            // them together. If several keys are present, the last in this order wins.
            p.kind = static_cast<Paint::Kind>(k + 1);
            list = &j[kinds[k]];
        }
    if (!list || !list->is_array() || list->size() < 1 || list->size() > 16)
        return Fail("gradient needs a list of 1 to 16 colours under \"linear\", \"radial\" or \"pattern\"");
    for (const auto& c : *list) {
        Color col;
        if (!ReadArtColor(c, col)) return Fail("gradient colour is not \"#rrggbb\" or [r, g, b, a]");
        p.colors.push_back(col);
    }
    size_t n = p.colors.size();
    // Even spacing unless "stops" replaces it: three colours get 0, 0.5 and 1. A single colour
    // gets 0, which avoids dividing by zero.
    for (size_t i = 0; i < n; ++i) p.stops.push_back(n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
    if (auto it = j.find("stops"); it != j.end()) {
        if (!it->is_array() || it->size() != n) return Fail("\"stops\" must list one number per colour");
        for (size_t i = 0; i < n; ++i) {
            if (!(*it)[i].is_number()) return Fail("\"stops\" must be numbers");
            float v = (*it)[i].get<float>();
            // Compares with the stop just stored, so the list may stay level but not fall. Equal
            // stops are allowed.
            if (!std::isfinite(v) || v < 0 || v > 1 || (i && v < p.stops[i - 1]))
                return Fail("\"stops\" must rise from 0 to 1");
            p.stops[i] = v;
        }
    }
    if (p.kind == Paint::Linear) {
        // Without "from" and "to" the gradient runs along y from -1 to 1.
        p.from = {0, -1};
        p.to = {0, 1};
        if ((j.contains("from") && !ReadArtVec2(j["from"], p.from)) || (j.contains("to") && !ReadArtVec2(j["to"], p.to)))
            return Fail("gradient \"from\"/\"to\" are not finite [x, y]");
    } else if (p.kind == Paint::Radial) {
        if (j.contains("center") && !ReadArtVec2(j["center"], p.center)) return Fail("gradient \"center\" is not a finite [x, y]");
        if (j.contains("radius") && (!ReadFloat(j, "radius", p.radius) || p.radius <= 0))
            return Fail("gradient \"radius\" must be a positive number");
    }
    return true;
}

// Adds one shape to the part. On false no vertices or triangles have been added, though a tint
// channel may have been registered. Unknown properties and bad tint or blend values only warn.
bool ShapeBuilder::Build(const Json& s) {
    if (!s.is_object()) return Fail("a shape must be an object");
    static const std::set<std::string> known = {"type", "points", "center", "radius", "size", "from", "to",
                                                "fill", "outline", "tint", "blend", "bloom", "name"};
    for (auto it = s.begin(); it != s.end(); ++it)
        if (!known.count(it.key())) Warn("unknown property \"" + it.key() + "\" ignored");
    std::vector<Vec2> poly;
    bool isCircle = false;
    Vec2 center;
    float radius = 0;
    if (!Outline(s, poly, isCircle, center, radius)) return false;
    // The circle's points are generated in order and filled as a fan, so it needs no repair. With
    // fewer than four points an outline cannot cross itself.
    if (!isCircle) {
        Triangulator::Clean(poly);
        if (poly.size() >= 4 && Triangulator::SelfIntersects(poly)) {
            Warn("polygon crosses itself; drawn as its convex hull");
            poly = Triangulator::ConvexHull(poly);
        }
        // Checked after cleaning and the hull, since either may change the outline.
        if (poly.size() < 3 || std::fabs(Triangulator::Area(poly)) < 1e-8f) return Fail("zero-size polygon");
    }
    std::string tint, blend;
    if (!ReadText(s, "tint", tint, "_Color")) Warn("\"tint\" must be a string; _Color used");
    // "none" is stored as an empty name, which gets a channel of its own.
    if (tint == "none") tint.clear();
    if (!ReadText(s, "blend", blend, "alpha")) Warn("\"blend\" must be a string; alpha used");
    if (blend != "alpha" && blend != "add") Warn("unknown blend \"" + blend + "\"; alpha used");
    int list = blend == "add" ? kAdditive : kFill;
    // An explicit boolean decides. Otherwise additive shapes and those tinted by "_EmissionColor"
    // bloom; a "bloom" of another type counts as absent.
    bool bloom = s.contains("bloom") && s["bloom"].is_boolean() ? s["bloom"].get<bool>()
                                                                  : (list == kAdditive || tint == "_EmissionColor");
    uint8_t channel = Channel(tint);
    bool drew = false;
    if (auto it = s.find("fill"); it != s.end()) {
        Paint paint;
        if (!ReadPaint(*it, paint)) return false;
        uint8_t pattern = kNoPattern;
        if (paint.kind == Paint::Pattern) {
            ArtPattern pat;
            // Only the first and last colours of the list are used, so a single one fills both
            // roles.
            pat.a = paint.colors.front();
            pat.b = paint.colors.back();
            float angle = 0;
            ReadFloat(*it, "angle", angle);
            // An angle of 0 points along x and 90 along y.
            pat.direction = {std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
            if (it->contains("period") && (!ReadFloat(*it, "period", pat.period) || pat.period <= 0.001f))
                return Fail("pattern \"period\" must be a positive number");
            pat.offsetProperty = it->value("offset", std::string("_MainTex"));
            // `kNoPattern` marks vertices without a pattern, so real indices must stay below it.
            if (part_.patterns.size() >= kNoPattern) return Fail("too many patterns in one part");
            pattern = static_cast<uint8_t>(part_.patterns.size());
            part_.patterns.push_back(pat);
        }
        AddFill(poly, isCircle, center, paint, channel, pattern, list, bloom);
        drew = true;
    }
    if (auto it = s.find("outline"); it != s.end()) {
        Color c = Color::Black();
        float w = 0;
        // A bad outline only warns, because the fill may already be in the mesh. If there was no
        // fill, the check on `drew` below still rejects the shape.
        if (!it->is_object() || !it->contains("color") || !ReadArtColor((*it)["color"], c) ||
            !ReadFloat(*it, "width", w) || w <= 0)
            Warn("outline needs a \"color\" and a positive \"width\"; no outline");
        else {
            // Added after the fill, so within the same triangle list the stroke comes later and
            // lies on top.
            AddStroke(poly, w, c, channel, list, bloom);
            drew = true;
        }
    }
    if (!drew) return Fail("shape has neither \"fill\" nor \"outline\"");
    return true;
}

// Triangulates the outline, then cuts it finer if the paint needs more vertices than the corners
// provide. For a pattern paint, `pattern` must already index an entry in the part.
void ShapeBuilder::AddFill(const std::vector<Vec2>& poly, bool isCircle, Vec2 center, const Paint& paint,
                           uint8_t channel, uint8_t pattern, int list, bool bloom) {
    std::vector<Vec2> pos = poly;
    std::vector<int> idx;
    if (isCircle) {
        // The centre goes in as the last vertex, index c. With four rim points the fan is (4,0,1),
        // (4,1,2), (4,2,3), (4,3,0).
        pos.push_back(center);
        int c = static_cast<int>(poly.size());
        for (int i = 0; i < c; ++i) idx.insert(idx.end(), {c, i, (i + 1) % c});
    } else if (!Triangulator::EarClip(poly, 0, idx)) {
        Warn("polygon could not be triangulated; drawn as its convex hull");
        // The positions are replaced along with the indices, since the new indices refer to the
        // hull's points. Clearing removes what the first attempt may have left.
        pos = Triangulator::ConvexHull(poly);
        idx.clear();
        Triangulator::EarClip(pos, 0, idx);
    }
    // A fan centred on a radial gradient's centre is exact along its spokes:
    // only the inner stops need cutting, as rings.
    bool centred = isCircle && paint.kind == Paint::Radial && (paint.center - center).SqrLength() < 1e-8f;
    // Solid fills and linear gradients of up to two colours use the triangles as they are.
    // Patterns, off-centre radial gradients and inner stops need extra vertices.
    bool dense = (paint.kind == Paint::Radial && (!centred || paint.stops.size() > 2)) ||
                 paint.kind == Paint::Pattern || (paint.kind == Paint::Linear && paint.stops.size() > 2);
    if (!dense) {
        Emit(pos, idx, paint, channel, pattern, list, bloom);
        return;
    }
    std::vector<Tri> tris = ToTris(pos, idx);
    // Linear and centred radial gradients are cut at inner stops only: 0, 0.5 and 1 give one cut
    // at 0.5. Other radial gradients are split towards edges of a third of their radius, and
    // patterns towards a quarter of their period, so period 2 aims for 0.5.
    if (paint.kind == Paint::Linear || centred)
        for (size_t i = 1; i + 1 < paint.stops.size(); ++i)
            Slice(tris, [&](Vec2 p) { return paint.Param(p); }, paint.stops[i]);
    else if (paint.kind == Paint::Radial)
        Subdivide(tris, paint.radius / 3);
    else
        Subdivide(tris, part_.patterns[pattern].period / 4);
    // Each triangle gets three vertices of its own, without merging shared corners; two triangles
    // give six.
    std::vector<Vec2> soup;
    std::vector<int> soupIdx;
    for (const Tri& t : tris)
        for (const Vec2& p : t) {
            soupIdx.push_back(static_cast<int>(soup.size()));
            soup.push_back(p);
        }
    Emit(soup, soupIdx, paint, channel, pattern, list, bloom);
}

// Builds a closed band centred on the outline, half the width to each side. Each corner
// contributes a vertex pair, and neighbouring pairs are joined by two triangles.
void ShapeBuilder::AddStroke(const std::vector<Vec2>& poly, float width, Color color, uint8_t channel,
                             int list, bool bloom) {
    size_t n = poly.size();
    std::vector<Vec2> pos;
    std::vector<int> idx;
    float h = width * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
        Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
        // Edge directions turned a quarter clockwise: (1, 0) becomes (0, -1), which points outward
        // when the outline runs counterclockwise.
        Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
        Vec2 m = (n0 + n1).Normalized();
        // When the path doubles back, the two normals cancel out, so the next edge's normal is
        // used.
        if (m.SqrLength() == 0) m = n1;
        // Lengthens the offset at corners so the band keeps its width. A right angle gives h /
        // 0.707, about 1.41 h; the floor of 0.3 stops sharp corners at about 3.3 h.
        float len = h / std::max(Vec2::Dot(m, n1), 0.3f);
        pos.push_back(cur + m * len);
        pos.push_back(cur - m * len);
    }
    for (size_t i = 0; i < n; ++i) {
        // Pair i sits at 2i and 2i + 1, and the modulo closes the ring. With four corners the last
        // step joins vertices 6 and 7 to 0 and 1.
        int a = static_cast<int>(i * 2), b = static_cast<int>(((i + 1) % n) * 2);
        idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    Paint solid;
    solid.colors = {color};
    Emit(pos, idx, solid, channel, kNoPattern, list, bloom);
}

// Appends vertices and triangles to the part's mesh. Positions, colours, channels and patterns are
// parallel arrays, so each vertex must add one entry to all four.
void ShapeBuilder::Emit(const std::vector<Vec2>& pos, const std::vector<int>& tris, const Paint& paint,
                        uint8_t channel, uint8_t pattern, int list, bool bloom) {
    ArtMesh& m = part_.mesh;
    int base = static_cast<int>(m.positions.size());
    for (Vec2 p : pos) {
        m.positions.push_back(p);
        m.colors.push_back(paint.At(p));
        m.channels.push_back(channel);
        m.patterns.push_back(pattern);
    }
    std::vector<int>& dst = list == kAdditive ? m.additive : m.fill;
    for (int i : tris) {
        // Indices arrive relative to `pos` and are shifted past the vertices already there: with
        // 10 present, 0, 1, 2 become 10, 11, 12. Blooming triangles are listed a second time and
        // reuse the same vertices.
        dst.push_back(base + i);
        if (bloom) m.bloom.push_back(base + i);
    }
}

}  // namespace engine
