#pragma once
// Runs the interface each frame: lays out every canvas and dispatches the
// fed input in the input phase, lays out again and builds the draw list in
// the render phase. Buffers are reused, so a steady frame allocates nothing.
#include <vector>

#include "TextMeasurer.h"
#include "UiAssets.h"
#include "UiDrawList.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class Selectable;

class UISystem : public Subsystem {
public:
    explicit UISystem(World& world);
    // After the input library has fed this frame's events.
    int Order() const override { return 100; }
    void InputPhase(World&) override;
    void RenderPhase(World&) override;

    // The window in pixels (default: the reference resolution).
    void SetScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screen_; }
    void SetTextMeasurer(const TextMeasurer* m) { measurer_ = m; }  // null: the estimate
    const TextMeasurer& measurer() const { return measurer_ ? *measurer_ : ApproxTextMeasurer::Instance(); }
    void SetAssets(const UiAssets* a) { assets_ = a; }  // null: files under the asset root

    // Input goes to the enabled event system; dropped while there is none.
    void Feed(const PointerEvent& e);
    void Feed(const NavEvent& e);
    EventSystem* eventSystem() const;
    bool IsPointerOverUI(int pointerId) const;

    // Lays out every canvas; with `draw`, also rebuilds the draw list.
    void Layout(bool draw);
    // Off: the render phase lays out without building a draw list (nothing
    // paints it, as in a headless run). Hit tests and navigation are the same.
    void SetDrawListWanted(bool wanted) { drawListWanted_ = wanted; }
    const UiDrawList& drawList() const { return drawList_; }
    // The object of the topmost raycast target at a screen point (after a layout).
    Object* HitTest(Vec2 screen) const;
    // Navigable selectables in draw order (after a layout); an entry destroyed
    // since then reads as none.
    const std::vector<Ref<Selectable>>& selectables() const { return selectables_; }

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void SetEventSystem(EventSystem* e);
    void ClearEventSystem(EventSystem* e);

private:
    // Held by handle: the frame's end may destroy what the last layout saw,
    // and the next layout is only in the next frame's input phase.
    struct Hit {
        Ref<Graphic> graphic;
        UiRect rect, clip;
    };
    struct Pass;
    void SortCanvases();
    void Visit(Pass& p, Object& o, const UiRect& parent, UiRect clip);

    World* world_;
    Vec2 screen_{2960, 1440};
    const TextMeasurer* measurer_ = nullptr;
    const UiAssets* assets_ = nullptr;
    FileUiAssets fileAssets_{""};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Hit> hits_;
    std::vector<Ref<Selectable>> selectables_;
    UiDrawList drawList_;
    Ref<EventSystem> eventSystem_;
    bool drawListWanted_ = true;
};

}  // namespace engine
