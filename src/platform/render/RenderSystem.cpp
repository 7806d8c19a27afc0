/*
 * Keeps the registered renderers and cameras and turns them into one frame. RenderPhase steps the
 * renderers, orders a copy of their list and has DrawCamera put it through DrawView for each
 * camera; with drawing off, SeeCamera makes the bounds tests alone. Either way seenThisFrame_ ends
 * up set for what a camera saw, and SendViewCalls compares it with visible_ to report changes.
 * Renderer and system refer to each other through system_ and slot_, so Add, Remove and the
 * destructor must keep both sides in step.
 */
#include "RenderSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Bloom.h"
#include "Camera.h"
#include "Display.h"
#include "NullBackend.h"
#include "Renderer.h"
#include "VectorArt.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {

namespace {
RenderBackend* DisplayBackend() { return Display::Current() ? &Display::Current()->backend() : nullptr; }
}  // namespace

// The initializers run in declaration order: null_ exists before backend_ may point at it, and
// backend_ is set before batch_ and painter_ copy it. bloom_ gets no backend because it only
// collects triangles that DrawView hands over itself.
RenderSystem::RenderSystem(World& world)
    : null_(std::make_unique<NullBackend>(1280, 720)),
      backend_(DisplayBackend() ? DisplayBackend() : null_.get()), batch_(backend_), bloom_(nullptr),
      painter_(backend_) {
    renderers_.reserve(1024);
    sorted_.reserve(1024);
    viewCalls_.reserve(256);
    VectorArt::SetAssetRoot(world.assetRoot().empty() ? std::string(".") : world.assetRoot());
    const auto& sec = world.settings().Section("render");
    if (sec.is_object() && sec.contains("sortingLayers") && sec["sortingLayers"].is_array())
        for (const auto& l : sec["sortingLayers"])
            if (l.is_string()) layers_.push_back(l.get<std::string>());
    // Also reached when the setting is an array without a single string in it.
    if (layers_.empty()) layers_ = {"Background", "Default", "Foreground"};
}

// A renderer may outlive the system; with system_ cleared, its destructor and OnDisable skip
// Remove.
RenderSystem::~RenderSystem() {
    for (Renderer* r : renderers_) r->system_ = nullptr;
}

// batch_ and painter_ hold their own backend pointers, so they have to be switched together with
// backend_.
void RenderSystem::SetBackend(RenderBackend* backend) {
    backend_ = backend ? backend : (DisplayBackend() ? DisplayBackend() : null_.get());
    batch_.SetBackend(backend_);
    painter_.SetBackend(backend_);
}

NullBackend* RenderSystem::recorder() { return dynamic_cast<NullBackend*>(backend_); }

// The index is the layer's place in draw order. With layers Sky, Default an unknown name gives 1;
// a list without "Default" gives 0. unknownLayers_ limits the warning to one per name.
int RenderSystem::SortingLayerIndex(const std::string& name) {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    if (std::find(unknownLayers_.begin(), unknownLayers_.end(), name) == unknownLayers_.end()) {
        log::Warn("render: unknown sorting layer \"", name, "\"; drawn with \"Default\"");
        unknownLayers_.push_back(name);
    }
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    return it == layers_.end() ? 0 : static_cast<int>(it - layers_.begin());
}

// The layer index is looked up here only, so a changed sortingLayer counts from the next disable
// and enable, while sortingOrder is read again at each sort. seq_ grows with each Add and settles
// ties in the sort.
void RenderSystem::Add(Renderer& r) {
    if (r.system_) return;
    r.system_ = this;
    r.slot_ = static_cast<int>(renderers_.size());
    r.seq_ = nextSeq_++;
    r.layerIndex_ = SortingLayerIndex(r.sortingLayer);
    renderers_.push_back(&r);
}

void RenderSystem::Remove(Renderer& r) {
    if (r.system_ != this) return;
    // Constant-time removal: the last renderer moves into the freed slot. Removing A from A, B, C
    // leaves C, B with C's slot_ at 0. When r is itself the last, slot_ must be reset after this
    // move, as below.
    Renderer* last = renderers_.back();
    renderers_[r.slot_] = last;
    last->slot_ = r.slot_;
    renderers_.pop_back();
    r.system_ = nullptr;
    r.slot_ = -1;
    // The frame's draw list may be in use right now, so the entry is nulled instead of erased, and
    // DrawView skips it.
    std::replace(sorted_.begin(), sorted_.end(), &r, static_cast<Renderer*>(nullptr));
}

void RenderSystem::Add(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::Remove(Camera& c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end()); }

// The first camera tagged MainCamera wins; without one it is the front of the list, which is the
// lowest depth once RenderPhase has sorted the cameras. Null when there are none.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::RenderPhase(World& world) {
    float dt = world.time().deltaTime;
    // Indexed because a Simulate that adds a renderer may reallocate the vector.
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->Simulate(dt);
    if (!drawing_) {
        for (Renderer* r : renderers_) r->seenThisFrame_ = false;
        drawn_ = 0;
        for (Camera* c : cameras_) SeeCamera(*c);
        SendViewCalls();
        return;
    }
    // Grow with the renderer list, not at a later frame's new peak of it.
    if (sorted_.capacity() < renderers_.capacity()) sorted_.reserve(renderers_.capacity());
    // Sorting a copy leaves slot_ valid as an index into renderers_.
    sorted_.assign(renderers_.begin(), renderers_.end());
    for (Renderer* r : sorted_) {
        r->depth_ = r->SortDepth();
        r->seenThisFrame_ = false;
    }
    // Greater z is drawn first, so nearer things cover it. seq_ makes the order total: std::sort
    // is not stable and Remove shuffles renderers_, so equal renderers could otherwise swap places
    // between frames.
    std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->layerIndex_ != b->layerIndex_) return a->layerIndex_ < b->layerIndex_;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->depth_ != b->depth_) return a->depth_ > b->depth_;
        return a->seq_ < b->seq_;
    });
    for (size_t i = 1; i < cameras_.size(); ++i)  // few cameras; stable and allocation-free
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    Camera* first = cameras_.empty() ? nullptr : cameras_.front();
    // Only the lowest camera's background clears the frame; later cameras draw over what is there.
    backend_->BeginFrame(first ? first->backgroundColor : Color::Black());
    drawn_ = 0;
    for (size_t i = 0; i < cameras_.size(); ++i) DrawCamera(*cameras_[i]);
    SendViewCalls();
}

void RenderSystem::SetViewOverride(const ViewProjection* view) {
    hasOverride_ = view != nullptr;
    if (view) override_ = *view;
}

void RenderSystem::DrawCamera(Camera& cam) {
    if (hasOverride_ && &cam == mainCamera()) {
        const int drawn = drawn_;
        // Marks visibility from the real camera. Its count is put back below, so drawn_ holds only
        // what DrawView draws.
        SeeCamera(cam);  // the game's visibility, from the camera it placed
        drawn_ = drawn;
        ViewProjection view = override_;
        ViewProjection own = cam.View();
        // The override supplies the viewpoint, but the output size stays the camera's, since
        // DrawView culls against it.
        view.width = own.width;
        view.height = own.height;
        DrawView(cam, view, false);
        return;
    }
    DrawView(cam, cam.View(), true);
}

void RenderSystem::DrawView(Camera& cam, const ViewProjection& view, bool markSeen) {
    PixelRect screen{0, 0, view.width, view.height};
    Bloom* bloom = cam.gameObject().GetComponent<Bloom>();
    bool bloomOn = bloom && bloom->active();
    DrawContext ctx{view, *backend_, batch_, bloom_, bloomOn};
    // Bloom geometry is gathered per camera; leftovers would glow again in the next view.
    bloom_.Clear();
    for (Renderer* r : sorted_) {
        if (!r) continue;  // removed during this frame
        PixelRect b;
        if (!r->PixelBounds(view, b) || !b.Overlaps(screen)) continue;
        if (markSeen) r->seenThisFrame_ = true;
        r->Draw(ctx);
        ++drawn_;
    }
    // The batch must reach the backend first, because bloom is added on top of the finished
    // picture.
    batch_.Flush();
    if (bloomOn && !bloom_.empty())
        backend_->Bloom(bloom_.vertices.data(), static_cast<int>(bloom_.vertices.size()), bloom_.indices.data(),
                        static_cast<int>(bloom_.indices.size()), bloom->intensity);
}

// What DrawCamera decides about each renderer, without drawing it.
void RenderSystem::SeeCamera(Camera& cam) {
    ViewProjection view = cam.View();
    PixelRect screen{0, 0, view.width, view.height};
    // Must keep the same test as DrawView, or view notifications would differ between drawing and
    // headless runs. A renderer seen by two cameras counts twice in drawn_, as it does when drawn.
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        PixelRect b;
        if (!r->PixelBounds(view, b) || !b.Overlaps(screen)) continue;
        r->seenThisFrame_ = true;
        ++drawn_;
    }
}

// Works in two passes: collect the changes, then call the hooks. visible_ is already updated for
// all renderers when the first hook runs, and the Ref handles let a renderer destroyed by an
// earlier hook be skipped.
void RenderSystem::SendViewCalls() {
    viewCalls_.clear();
    for (Renderer* r : renderers_)
        if (r->seenThisFrame_ != r->visible_) {
            r->visible_ = r->seenThisFrame_;
            viewCalls_.emplace_back(Ref<Renderer>(r), r->visible_);
        }
    // Delivered after drawing: the hooks may enable, disable or destroy anything.
    for (auto& [ref, seen] : viewCalls_) {
        Renderer* r = ref.get();
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        Object& o = r->gameObject();
        // The size is read again each round because a hook may add or remove components.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (seen) c->OnBecameVisible();
            else c->OnBecameInvisible();
        }
    }
}

}  // namespace engine
