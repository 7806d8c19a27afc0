/*
 * Connects the interface with input on one side and the painter on the other. FeedInterface turns
 * the current input into pointer events and then, unless navigation is captured, into navigation
 * commands. InterfacePainter runs in the render phase: it gives the UISystem its text measurer and
 * screen size, then walks the finished draw list in order and paints each command. Interface
 * coordinates grow upward and the painter's grow downward, so positions pass through ToPixels on
 * the way. The capture flag and the stick latch are file-wide, so they are shared by every world.
 */
#include "UiBridge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {
// Checked in FeedInterface after the pointer events, so it holds back navigation only.
bool gNavigationCaptured = false;
int gStickNav = 0;  // 1 while the stick is out from one step
}  // namespace

namespace {

// Lets the interface lay out text with the same painter that later draws it. The line height
// factor of 1.2 is repeated in PaintText; change both together, or the laid-out height and the
// painted height drift apart.
class FontMeasurer : public TextMeasurer {
public:
    explicit FontMeasurer(Painter& p) : painter_(&p) {}
    float Advance(std::string_view glyph, float fontSize, bool bold) const override {
        return painter_->MeasureText(glyph, fontSize, bold ? FontStyle::Bold : FontStyle::Regular).x;
    }
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }

private:
    Painter* painter_;
};

// Paints the draw list after the world (the interface builds it at order 100).
class InterfacePainter : public Subsystem {
public:
    explicit InterfacePainter(World& w) : world_(w) {}
    int Order() const override { return 200; }

    void RenderPhase(World&) override {
        // A world without an interface is normal: nothing is painted and no measurer is made.
        UISystem* ui = world_.FindSubsystem<UISystem>();
        if (!ui) return;
        RenderSystem& rs = world_.GetSubsystem<RenderSystem>();
        Painter& p = rs.painter();
        // Made once, on the first render with an interface, because it needs the painter. The
        // interface gets a plain pointer; this object keeps the ownership.
        if (!measurer_) {
            measurer_ = std::make_unique<FontMeasurer>(p);
            ui->SetTextMeasurer(measurer_.get());
        }
        // ToPixels flips against this height, so it has to be refreshed before anything is
        // painted, or a resized window would shift the whole interface.
        height_ = static_cast<float>(p.height());
        ui->SetScreenSize({static_cast<float>(p.width()), height_});
        // Measuring and the screen size shape the layout, so they stay; the
        // paint does not.
        ui->SetDrawListWanted(rs.drawing());
        if (!rs.drawing()) return;
        const UiDrawList& list = ui->drawList();
        // Clips start empty for each list; the vectors in this class are kept between frames only
        // to reuse their memory.
        clips_.clear();
        for (const UiDrawCommand& c : list.commands()) Paint(p, list, c);
        // Drops a clip that a push without a matching pop may have left, so it cannot cut off
        // later painting.
        p.SetClip(nullptr);
    }

private:
    // A rectangle is named by its lower edge in the interface and its upper edge in pixels, so the
    // height comes into the flip: on a 720 high screen, y = 100 with h = 50 becomes 720 - 150 =
    // 570. A point needs only the plain flip below.
    PixelRect ToPixels(const UiRect& r) const { return {r.x, height_ - (r.y + r.h), r.w, r.h}; }
    Vec2 ToPixels(Vec2 v) const { return {v.x, height_ - v.y}; }

    void Paint(Painter& p, const UiDrawList& list, const UiDrawCommand& c) {
        switch (c.kind) {
            case UiDrawKind::PushClip: {
                // The clip applied is the top of the stack as pushed; it is not intersected here
                // with the one below. The pointer is taken after the push, because growing the
                // vector can move its elements.
                clips_.push_back(ToPixels(c.clip));
                p.SetClip(&clips_.back());
                break;
            }
            case UiDrawKind::PopClip:
                // A pop brings back the enclosing clip, or no clip once the stack is empty. An
                // extra pop is harmless because of the check.
                if (!clips_.empty()) clips_.pop_back();
                p.SetClip(clips_.empty() ? nullptr : &clips_.back());
                break;
            case UiDrawKind::Panel: PaintPanel(p, c); break;
            case UiDrawKind::Sprite: PaintSprite(p, list, c); break;
            case UiDrawKind::Text: PaintText(p, list, c); break;
            case UiDrawKind::GlyphRun: {
                const UiGlyph* g = list.Glyphs(c);
                FontStyle style = c.bold ? FontStyle::Bold : FontStyle::Regular;
                // Glyphs arrive already placed, so each is drawn alone, centred on its own x. The
                // lift of 0.35 of the font size is added before the flip, so it moves the glyph up
                // the screen: 7 pixels at size 20.
                for (uint32_t i = 0; i < c.glyphCount; ++i)
                    p.Text(list.Str(g[i].chars), ToPixels(g[i].position + Vec2{0, c.fontSize * 0.35f}),
                           c.fontSize, c.color, TextAlign::Center, style);
                break;
            }
        }
    }

    // Draws the fill first and the edge over it. A partly filled panel paints only fillRect, but
    // its edge still follows the full rect, so a half-empty bar keeps its whole frame.
    void PaintPanel(Painter& p, const UiDrawCommand& c) {
        if (c.fillMethod == FillMethod::Radial360) {
            PaintPie(p, c);
        } else {
            PixelRect r = ToPixels(c.fillMethod == FillMethod::None ? c.rect : c.fillRect);
            // The radius is limited to half the shorter side, so opposite corners cannot overlap:
            // a 40 by 10 panel asking for 8 gets 5. At half a pixel or less a plain rectangle is
            // drawn.
            float radius = std::min(c.cornerRadius, std::min(r.w, r.h) * 0.5f);
            if (radius > 0.5f) p.FillRoundedRect(r, radius, c.color);
            else p.FillRect(r, c.color);
        }
        if (c.edgeWidth > 0 && c.edgeColor.a > 0) {
            PixelRect r = ToPixels(c.rect);
            p.StrokeRoundedRect(r, std::min(c.cornerRadius, std::min(r.w, r.h) * 0.5f), c.edgeWidth, c.edgeColor);
        }
    }

    // Builds the fill as a fan of triangles around the centre. The radii are separate, so a rect
    // that is not square gives an elliptical pie.
    void PaintPie(Painter& p, const UiDrawCommand& c) {
        float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        Vec2 centre = ToPixels(c.rect.center());
        float rx = c.rect.w * 0.5f, ry = c.rect.h * 0.5f;
        // Origins: 0 bottom, 1 right, 2 top, 3 left (angles on screen, y down).
        static const float startDeg[4] = {90, 0, -90, 180};
        float start = startDeg[std::clamp(c.fillOrigin, 0, 3)] * kDeg2Rad;
        // Screen y grows downward, so a growing angle turns clockwise. With origin 2 (top, -90
        // degrees), a quarter fill and clockwise, the fan runs from -90 to 0, from the top to the
        // right.
        float sweep = amount * 2 * kPi * (c.fillClockwise ? 1.0f : -1.0f);
        // The segments follow the amount to keep the curve even: 64 for a full circle, 16 for a
        // quarter, and at least 3 for a sliver.
        int segs = std::max(3, static_cast<int>(64 * amount));
        verts_.clear();
        indices_.clear();
        auto vertex = [&](Vec2 at) {
            // Clamps first, since a colour above 1 would not fit the byte; adding 0.5 rounds to
            // nearest, so 0.5 becomes 128.
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            DrawVertex d;
            d.x = at.x;
            d.y = at.y;
            d.r = byte(c.color.r);
            d.g = byte(c.color.g);
            d.b = byte(c.color.b);
            d.a = byte(c.color.a);
            verts_.push_back(d);
        };
        // The centre must be vertex 0, as every triangle starts there.
        vertex(centre);
        for (int i = 0; i <= segs; ++i) {
            float a = start + sweep * static_cast<float>(i) / static_cast<float>(segs);
            vertex({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
            // The rim point of step i is vertex i + 1, so each step after the first joins the
            // centre to the previous and the current rim point. A quarter fill has 16 segments,
            // hence 18 vertices and 48 indices.
            if (i > 0) {
                indices_.push_back(0);
                indices_.push_back(i);
                indices_.push_back(i + 1);
            }
        }
        p.FillTriangles(verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                        static_cast<int>(indices_.size()));
    }

    void PaintSprite(Painter& p, const UiDrawList& list, const UiDrawCommand& c) {
        std::string_view name = list.Str(c.sprite);
        std::string_view part;
        // A sprite is named "art/part". Without a slash, or with nothing after it, the first part
        // of the art is used.
        if (auto slash = name.find('/'); slash != std::string_view::npos) {
            part = name.substr(slash + 1);
            name = name.substr(0, slash);
        }
        auto art = VectorArt::Load(name);
        const ArtPart* ap = part.empty() ? (art->parts.empty() ? nullptr : &art->parts.front()) : art->FindPart(part);
        // With no matching part the command is painted as a plain panel, so the element still
        // shows.
        if (!ap) {
            PaintPanel(p, c);
            return;
        }
        Vec2 size = ap->boundsMax - ap->boundsMin;
        // The smaller ratio keeps the proportions and fits the whole part: a 2 by 2 part in a 100
        // by 50 rect gets min(50, 25) = 25 pixels per unit. The floor of 1e-3 avoids dividing by
        // zero for a flat part.
        float ppu = std::min(c.rect.w / std::max(size.x, 1e-3f), c.rect.h / std::max(size.y, 1e-3f));
        Vec2 artCentre = (ap->boundsMin + ap->boundsMax) * 0.5f;
        // Shifts the art's origin so that the middle of the part's bounds, not the origin, lands
        // on the middle of the rect. The y term has the opposite sign because the pixel axis
        // points down.
        Vec2 centre = ToPixels(c.rect.center()) + Vec2{-artCentre.x * ppu, artCentre.y * ppu};
        p.ArtPart(*art, ap->name, centre, ppu, 0, nullptr, c.color);
    }

    void PaintText(Painter& p, const UiDrawList& list, const UiDrawCommand& c) {
        std::string_view text = list.Str(c.text);
        if (text.empty()) return;
        FontStyle style = c.bold ? FontStyle::Bold : FontStyle::Regular;
        Vec2 frac = AnchorFraction(c.alignment);
        // Anchor fractions are sorted into three alignments, and x below is taken at the same
        // fraction of the width, so the text lines up with the matching edge or the middle.
        TextAlign align = frac.x < 0.25f ? TextAlign::Left : frac.x > 0.75f ? TextAlign::Right : TextAlign::Center;
        lines_.clear();
        if (c.wrap) Wrap(p, text, c.fontSize, style, c.rect.w, lines_);
        else lines_.push_back(text);
        float lineH = c.fontSize * 1.2f;
        float blockH = lineH * static_cast<float>(lines_.size());
        // Block position inside the rect, in bottom-up screen space.
        float top = c.rect.y + c.rect.h - (c.rect.h - blockH) * (1.0f - frac.y);
        float x = c.rect.x + c.rect.w * frac.x;
        for (size_t i = 0; i < lines_.size(); ++i) {
            float cy = top - lineH * (static_cast<float>(i) + 0.5f);
            p.Text(lines_[i], ToPixels(Vec2{x, cy}), c.fontSize, c.color, align, style);
        }
    }

    // Greedy wrapping at spaces: each time a word ends, the line so far is measured, and if it is
    // too wide it is cut at the space before that word. A single word wider than the rect is left
    // whole. The pieces are views into the given text, so they are valid only as long as it is.
    static void Wrap(Painter& p, std::string_view text, float size, FontStyle style, float width,
                     std::vector<std::string_view>& out) {
        size_t lineStart = 0, lastBreak = std::string_view::npos;
        // Runs one step past the last character so that the final word is measured too.
        for (size_t i = 0; i <= text.size(); ++i) {
            bool end = i == text.size();
            if (!end && text[i] == '\n') {
                out.push_back(text.substr(lineStart, i - lineStart));
                lineStart = i + 1;
                // A break found before the newline belongs to the finished line and must not be
                // used to cut the next one.
                lastBreak = std::string_view::npos;
                continue;
            }
            if (end || text[i] == ' ') {
                std::string_view candidate = text.substr(lineStart, i - lineStart);
                if (p.MeasureText(candidate, size, style).x > width && lastBreak != std::string_view::npos) {
                    out.push_back(text.substr(lineStart, lastBreak - lineStart));
                    // Skips the space at the cut, so the next line begins with the word that did
                    // not fit.
                    lineStart = lastBreak + 1;
                }
                lastBreak = i;
            }
        }
        // Text ending in a newline gets no extra empty line.
        if (lineStart < text.size()) out.push_back(text.substr(lineStart));
    }

    World& world_;
    float height_ = 0;
    std::unique_ptr<FontMeasurer> measurer_;
    std::vector<PixelRect> clips_;
    std::vector<DrawVertex> verts_;
    std::vector<int> indices_;
    std::vector<std::string_view> lines_;
};

}  // namespace

void SetNavigationCaptured(bool captured) { gNavigationCaptured = captured; }
bool NavigationCaptured() { return gNavigationCaptured; }

// Called for its effect alone; the returned painter is not needed here.
void AttachInterfacePainter(World& world) { world.GetSubsystem<InterfacePainter>(); }

void FeedInterface(World& world, const Input& input) {
    UISystem* ui = world.FindSubsystem<UISystem>();
    if (!ui) return;
    Vec2 mouse = input.mouse();
    // The move goes first, so the interface knows where the pointer is before a press or release
    // arrives at that spot.
    ui->Feed(PointerEvent{kMousePointerId, PointerPhase::Move, mouse});
    if (input.MousePressed(0)) ui->Feed(PointerEvent{kMousePointerId, PointerPhase::Down, mouse});
    if (input.MouseReleased(0)) ui->Feed(PointerEvent{kMousePointerId, PointerPhase::Up, mouse});
    for (const Touch& t : input.touches()) {
        int id = static_cast<int>(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: ui->Feed(PointerEvent{id, PointerPhase::Down, t.position}); break;
            case TouchPhase::Moved: ui->Feed(PointerEvent{id, PointerPhase::Move, t.position}); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: ui->Feed(PointerEvent{id, PointerPhase::Up, t.position}); break;
            // Other phases, such as a finger resting still, carry nothing new for the interface.
            default: break;
        }
    }
    // While captured, the stick latch below is not updated either.
    if (gNavigationCaptured) return;
    struct NavKey {
        Key key;
        NavCommand command;
    };
    static const NavKey keys[] = {{Key::UpArrow, NavCommand::Up},       {Key::DownArrow, NavCommand::Down},
                                  {Key::LeftArrow, NavCommand::Left},   {Key::RightArrow, NavCommand::Right},
                                  {Key::Enter, NavCommand::Submit},     {Key::Escape, NavCommand::Cancel}};
    for (const NavKey& k : keys)
        if (input.KeyPressed(k.key)) ui->Feed(NavEvent{k.command});
    // The d-pad moves through menus as the arrows do.
    struct NavPad {
        ControllerButton button;
        NavCommand command;
    };
    static const NavPad pads[] = {{ControllerButton::DPadUp, NavCommand::Up},
                                  {ControllerButton::DPadDown, NavCommand::Down},
                                  {ControllerButton::DPadLeft, NavCommand::Left},
                                  {ControllerButton::DPadRight, NavCommand::Right}};
    for (const NavPad& p : pads)
        if (input.ControllerPressed(p.button)) ui->Feed(NavEvent{p.command});
    // So does the left stick: one step each time it is pushed past most of its
    // travel, and again only once it has come back near the middle.
    float sx = input.ControllerValue(ControllerAxis::LeftX), sy = input.ControllerValue(ControllerAxis::LeftY);
    float ax = std::fabs(sx), ay = std::fabs(sy);
    // Between the two thresholds nothing changes, so a trembling stick cannot repeat a step: 0.7
    // steps, 0.5 and 0.7 again do nothing, 0.2 re-arms, and the next 0.7 steps again.
    if (ax < 0.3f && ay < 0.3f) {
        gStickNav = 0;
    } else if (gStickNav == 0 && (ax > 0.6f || ay > 0.6f)) {
        // The stronger axis decides, so a diagonal push gives one command; an exact tie goes to
        // the vertical one.
        NavCommand c = ax > ay ? (sx > 0 ? NavCommand::Right : NavCommand::Left)
                               : (sy > 0 ? NavCommand::Up : NavCommand::Down);  // y grows upward
        gStickNav = 1;
        ui->Feed(NavEvent{c});
    }
    // Enter and Escape were already fed as keys above, so a named button pressed along with its
    // key must not send the command twice.
    if (input.ButtonPressed("Submit") && !input.KeyPressed(Key::Enter)) ui->Feed(NavEvent{NavCommand::Submit});
    if (input.ButtonPressed("Cancel") && !input.KeyPressed(Key::Escape)) ui->Feed(NavEvent{NavCommand::Cancel});
}

}  // namespace engine
