/*
 * Keeps the objects and components of a game world, drives them frame by frame and tears them
 * down. They sit in slot tables and are named by an index with a generation, so a handle to
 * something freed resolves to null. Frame advances the clocks and then runs starts, fixed steps,
 * timed calls, routines, updates and rendering in a set order, while delayed destruction waits in
 * queues until EndOfFrame. Because callbacks can create, disable or destroy things, many loops
 * here work by index, by handle or on a copied list.
 */
#include "World.h"

#include "Scene.h"

#include <algorithm>
#include <cmath>

#include "Assert.h"
#include "Log.h"
#include "Registry.h"
#include "WorldInternal.h"
#include "WorldRef.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
uint32_t gNextGen = 1;
uint32_t NextGen() {
    uint32_t g = gNextGen++;
    // Zero is skipped when the counter wraps, because it is the generation written into freed
    // slots.
    if (gNextGen == 0) gNextGen = 1;
    return g;
}
}  // namespace

// Handles carry no world of their own, so these look only in the current one. That is why Frame,
// Redraw and the destructor call MakeCurrent before they do anything with handles.
Object* ResolveObject(HandleId id) { return gCurrent ? gCurrent->ResolveObject(id) : nullptr; }
Component* ResolveComponent(HandleId id) { return gCurrent ? gCurrent->ResolveComponent(id) : nullptr; }

uint64_t CurrentWorldSerial() { return gCurrent ? gCurrent->serial() : 0; }
uint64_t SerialOf(const Object& o) { return o.world().serial(); }

World::World() {
    static uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    previousCurrent_ = gCurrent;
    gCurrent = this;
    callOrder_.reserve(1024);
    pendingStart_.reserve(256);
}

World::~World() {
    // The callbacks run by the teardown resolve handles through the current world, so it has to be
    // this one until the end.
    MakeCurrent();
    // Tear down like an unload: disable, destroy calls, then free.
    std::vector<Object*> all(roots_.begin(), roots_.end());
    // Runs over a copy because freeing an object takes it out of `roots_`.
    for (Object* o : all) DestroyNow(*o);
    for (auto& e : routines_)
        if (e && e->top) e->top.destroy();
    routines_.clear();
    subsystems_.clear();
    subsystemByType_.clear();
    gCurrent = previousCurrent_ == this ? nullptr : previousCurrent_;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

void World::AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s) {
    subsystemByType_[t] = s.get();
    subsystems_.push_back(std::move(s));
    // The sort is stable, so subsystems with equal Order() stay in the order they were added.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------- slots

template <class Slot, class T>
HandleId World::AllocSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, T* ptr) {
    // A freed index is used again before the table grows, and the new generation tells old handles
    // from new ones. If slot 3 held generation 7 and is refilled with generation 12, the id {3, 7}
    // no longer resolves.
    uint32_t idx;
    if (!freeList.empty()) {
        idx = freeList.back();
        freeList.pop_back();
    } else {
        idx = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[idx] = {ptr, NextGen()};
    return {idx, slots[idx].gen};
}

HandleId World::AllocObjectSlot(Object* o) {
    HandleId id = AllocSlot(objSlots_, freeObjSlots_, o);
    // `owned_` runs parallel to `objSlots_`: the same index finds the pointer for lookups and the
    // one that owns the object.
    if (owned_.size() < objSlots_.size()) owned_.resize(objSlots_.size());
    return id;
}

HandleId World::AllocComponentSlot(Component* c) { return AllocSlot(components_, freeCompSlots_, c); }

Object* World::ResolveObject(HandleId id) const {
    if (id.index >= objSlots_.size()) return nullptr;
    const ObjSlot& s = objSlots_[id.index];
    return s.gen == id.gen ? s.ptr : nullptr;
}

Component* World::ResolveComponent(HandleId id) const {
    if (id.index >= components_.size()) return nullptr;
    const CompSlot& s = components_[id.index];
    return s.gen == id.gen ? s.ptr : nullptr;
}

// ---------------------------------------------------------------- objects

std::unique_ptr<Object> World::NewObject(std::string name) {
    // The object has its slot but is not yet owned by the world; the caller must move it into
    // `owned_` at the index of its id.
    auto o = std::make_unique<Object>(*this, std::move(name));
    o->id_ = AllocObjectSlot(o.get());
    ++liveObjects_;
    return o;
}

Object* World::CreateObject(std::string name, Transform* parent) {
    auto owned = NewObject(std::move(name));
    Object* o = owned.get();
    owned_[o->id_.index] = std::move(owned);
    o->inWorld_ = true;
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    } else {
        AddRoot(*o);
    }
    o->transform_.MarkDirty();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    o->activeInHierarchy_ = parentActive;  // no components yet: nothing to call
    return o;
}

void World::AddRoot(Object& o) {
    if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}
void World::RemoveRoot(Object& o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
}

void World::AttachComponent(Object& o, std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->object_ = &o;
    raw->type_ = &type;
    raw->id_ = AllocComponentSlot(raw);
    // Only what has a per-frame call is visited each frame.
    raw->frameCalls_ = type.frameCalls;
    if (raw->frameCalls_) {
        // `order_` is the component's own position in `callOrder_`, so freeing it can clear that
        // entry without a search. UINT32_MAX lies beyond the list and stands for no entry.
        raw->order_ = static_cast<uint32_t>(callOrder_.size());
        callOrder_.push_back(raw);
    } else {
        raw->order_ = UINT32_MAX;
    }
    o.components_.push_back(std::move(c));
    // A clone under construction is not yet in the world, so its components skip this step and get
    // Awake from OnObjectActivated once the tree is whole. After Awake the state is tested again,
    // since Awake may have disabled the component or its object.
    if (o.inWorld_ && o.activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && o.activeInHierarchy_ && !raw->destroyed_) EnableComponent(*raw);
    }
}

void World::OnObjectActivated(Object& o) {
    ObjectRef self(&o);
    // By index, because Awake and OnEnable may add components and move the list's storage. After
    // each callback the handle and the active flag are tested again, and the loop ends if the
    // object is gone or was switched off. Each component gets Awake and OnEnable together before
    // the next one has its turn.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!self || !o.activeInHierarchy_) return;
        }
        if (c->enabled_ && !c->onEnabledCalled_) {
            EnableComponent(*c);
            if (!self || !o.activeInHierarchy_) return;
        }
    }
}

void World::EnableComponent(Component& c) {
    if (c.onEnabledCalled_) return;
    // Set before OnEnable runs, so that a nested call returns at once.
    c.onEnabledCalled_ = true;
    // Start is queued by id and at most once: switching a component off and on again before its
    // Start leaves a single entry.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.id_);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c, bool /*forDestroy*/) {
    if (!c.onEnabledCalled_) return;
    c.onEnabledCalled_ = false;
    c.OnDisable();
}

Object* World::Instantiate(const Object& original, Transform* parent) {
    return Instantiate(original, original.transform().localPosition(),
                       original.transform().localRotation(), parent);
}

namespace {
// Clones an object tree without activating it; records old -> new mappings.
struct CloneMap : RefRemap {
    // Old to new, for the cloned tree only. A pointer that is not in the maps comes back
    // unchanged, so references to things outside the tree go on pointing at the same target.
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> comps;
    Object* MapObject(Object* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* MapComponent(Component* c) const override {
        auto it = comps.find(c);
        return it == comps.end() ? c : it->second;
    }
};
}  // namespace

Object* World::Instantiate(const Object& original, Vec3 position, Quat rotation, Transform* parent) {
    // Works in two passes: the whole tree is copied, then references are remapped, since a field
    // may point to an object copied later. The new root is linked to `parent` only after the copy,
    // so cloning an object under one of its own descendants does not copy the clone as well.
    CloneMap map;
    std::vector<Object*> made;
    // Depth-first copy keeping child order.
    std::function<Object*(const Object&, Transform*)> copy = [&](const Object& src, Transform* under) {
        auto owned = NewObject(src.name_ + (under ? "" : "(Clone)"));
        Object* o = owned.get();
        owned_[o->id_.index] = std::move(owned);
        o->tag_ = src.tag_;
        o->templateName_ = src.templateName_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->transform_.localPos_ = src.transform_.localPos_;
        o->transform_.localRot_ = src.transform_.localRot_;
        o->transform_.localScale_ = src.transform_.localScale_;
        if (under) {
            o->transform_.parent_ = under;
            under->children_.push_back(&o->transform_);
        }
        map.objects[&src] = o;
        made.push_back(o);
        for (auto& c : src.components_) {
            // Destroyed components and types without a clone function are left out silently; a
            // clone function that returns null is logged.
            if (c->destroyed_ || !c->type_->clone) continue;
            auto cc = c->type_->clone(*c);
            if (!cc) {
                log::Warn("component \"", c->type_->name, "\" on \"", src.name_, "\" cannot be copied; skipped");
                continue;
            }
            // The raw pointer has to be noted before ownership moves into AttachComponent.
            map.comps[c.get()] = cc.get();
            AttachComponent(*o, std::move(cc), *c->type_);
        }
        for (Transform* ch : src.transform_.children_) copy(ch->gameObject(), &o->transform_);
        return o;
    };
    Object* root = copy(original, nullptr);
    // Fields are listed per type, so the chain of bases is followed to reach the inherited ones
    // too.
    for (Object* o : made)
        for (auto& c : o->components_)
            for (const TypeInfo* t = c->type_; t; t = t->base)
                for (auto& f : t->fields)
                    if (f.remap) f.remap(*c, map);
    // Position and rotation are written as local values, so with a parent they are relative to it.
    root->transform_.localPos_ = position;
    root->transform_.localRot_ = rotation.Normalized();
    if (parent) {
        root->transform_.parent_ = parent;
        parent->children_.push_back(&root->transform_);
    } else {
        AddRoot(*root);
    }
    root->transform_.MarkDirty();
    // The whole tree joins the world before any of it is activated, so the first Awake can already
    // find its siblings and children through lookups that ask for `inWorld_`.
    for (Object* o : made) o->inWorld_ = true;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    root->SetActiveInHierarchy(parentActive && root->activeSelf_);
    return root;
}

void World::Destroy(Object* o, float delay) {
    if (!o) return;
    // A negative or non-finite delay counts as 0. The clock is the scaled one, so a delayed
    // destruction stands still while time does.
    float at = static_cast<float>(time_.time) + std::max(0.0f, std::isfinite(delay) ? delay : 0.0f);
    // The earliest request wins, and a negative `destroyAt_` means none was made. At time 10, a
    // delay of 5 sets 15; a delay of 2 then moves it to 12 without a second queue entry, and a
    // delay of 9 changes nothing.
    if (o->destroyAt_ >= 0 && o->destroyAt_ <= at) return;
    bool queued = o->destroyAt_ >= 0;
    o->destroyAt_ = at;
    if (!queued) destroyQueue_.emplace_back(o);
}

void World::Destroy(Component* c, float delay) {
    if (!c) return;
    float at = static_cast<float>(time_.time) + std::max(0.0f, std::isfinite(delay) ? delay : 0.0f);
    bool queued = c->destroyAt_ >= 0;
    if (queued && c->destroyAt_ <= at) return;
    c->destroyAt_ = at;
    if (!queued) componentDestroyQueue_.emplace_back(c);
}

void World::DontDestroyOnLoad(Object* o) {
    if (!o) return;
    // The mark goes on the root, so it covers the whole tree and not just the object passed in.
    o->transform_.root().gameObject().keepOnLoad_ = true;
}

void World::DestroyNow(Object& o) {
    // Deactivation comes first, then the children are destroyed, then this object's components get
    // OnDestroy, and last the memory goes. The handle is tested after each stretch of callbacks
    // because one of them may already have freed the object.
    ObjectRef self(&o);
    if (o.activeInHierarchy_) o.SetActiveInHierarchy(false);
    if (!self) return;
    // Children first, then this object's components.
    std::vector<ObjectRef> kids;
    // Collected as handles because each child removes itself from `children_` when freed, and a
    // callback may free a sibling early.
    for (Transform* ch : o.transform_.children_) kids.emplace_back(&ch->gameObject());
    for (auto& k : kids)
        if (Object* ko = k.get()) DestroyNow(*ko);
    if (!self) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        StopAllRoutines(c);
        CancelInvoke(c, {});
        // OnDestroy pairs with Awake: a component that never awoke, on an object that was never
        // active, gets neither.
        if (c.awoken_) c.OnDestroy();
    }
    FreeObject(&o);
}

void World::FreeObject(Object* o) {
    o->transform_.DetachFromParent();
    for (Transform* ch : o->transform_.children_) ch->parent_ = nullptr;  // already freed above
    o->transform_.children_.clear();
    RemoveRoot(*o);
    for (auto& c : o->components_) {
        components_[c->id_.index] = {nullptr, 0};
        freeCompSlots_.push_back(c->id_.index);
        // The entry is set to null instead of erased, so a frame loop that is running over the
        // list keeps its indices. CompactLists closes the gaps later.
        if (c->order_ < callOrder_.size() && callOrder_[c->order_] == c.get()) callOrder_[c->order_] = nullptr;
        callListDirty_ = true;
    }
    uint32_t idx = o->id_.index;
    objSlots_[idx] = {nullptr, 0};
    freeObjSlots_.push_back(idx);
    --liveObjects_;
    // Releases the object and its components, so `o` must not be used after this line.
    owned_[idx].reset();
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // Set before the callbacks, so a nested request to destroy the same component returns at the
    // top.
    c.destroyed_ = true;
    StopAllRoutines(c);
    CancelInvoke(c, {});
    if (c.onEnabledCalled_) DisableComponent(c, true);
    if (c.awoken_) c.OnDestroy();
    Object& o = *c.object_;
    components_[c.id_.index] = {nullptr, 0};
    freeCompSlots_.push_back(c.id_.index);
    if (c.order_ < callOrder_.size() && callOrder_[c.order_] == &c) callOrder_[c.order_] = nullptr;
    callListDirty_ = true;
    auto& v = o.components_;
    // Dropping the owning pointer deletes the component; `c` is a dangling reference from here on.
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; }), v.end());
}

// ---------------------------------------------------------------- lookups

Object* World::Find(std::string_view name) const {
    // Breadth over roots, depth-first inside: first active match in scene order.
    std::function<Object*(Object&)> walk = [&](Object& o) -> Object* {
        // An inactive object hides everything below it, so its subtree is not searched.
        if (!o.activeInHierarchy_) return nullptr;
        if (o.name_ == name) return &o;
        for (Transform* ch : o.transform_.children_)
            if (Object* f = walk(ch->gameObject())) return f;
        return nullptr;
    };
    for (Object* r : roots_)
        if (Object* f = walk(*r)) return f;
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    // Goes through the slots, not the hierarchy. Freed slots are reused, so with several matches
    // the result follows neither scene order nor age.
    for (const auto& s : objSlots_)
        if (s.ptr && s.ptr->inWorld_ && s.ptr->activeInHierarchy_ && s.ptr->tag_ == tag) return s.ptr;
    return nullptr;
}

void World::FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const {
    for (const auto& s : objSlots_)
        if (s.ptr && s.ptr->inWorld_ && s.ptr->activeInHierarchy_ && s.ptr->tag_ == tag) out.push_back(s.ptr);
}

void World::ForEachObject(const std::function<void(Object&)>& fn) const {
    // Handles are collected first because `fn` may create or destroy objects. New ones are not
    // visited, and those destroyed meanwhile are skipped.
    std::vector<ObjectRef> all;
    for (const auto& s : objSlots_)
        if (s.ptr && s.ptr->inWorld_) all.emplace_back(s.ptr);
    for (auto& r : all)
        if (Object* o = r.get()) fn(*o);
}

// ---------------------------------------------------------------- the frame

void World::RunStarts() {
    // Starts may enable more components; loop until none are pending.
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        startBatch_.clear();
        // The swap lets Start queue further components into an empty `pendingStart_` while this
        // batch is read. What is left after 16 passes waits for the next call.
        startBatch_.swap(pendingStart_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = ResolveComponent(startBatch_[i]);
            if (!c) continue;
            // Cleared before the test below, so a component that is disabled at this moment is
            // queued again by its next enable and does not lose its Start.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled() || !c->onEnabledCalled_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

namespace {
// Asking for `started()` ensures that no per-frame call comes before Start.
inline bool Callable(const Component* c) {
    return c->started() && c->isActiveAndEnabled();
}
}  // namespace

void World::RunFixedStep() {
    time_.inFixedStep = true;
    float saved = time_.deltaTime;
    // Code called inside the step reads the fixed step as deltaTime; the frame's own value is put
    // back at the end.
    time_.deltaTime = time_.fixedDeltaTime;
    RunStarts();
    // The length is taken once, so components added by these calls wait for a later pass. Entries
    // freed on the way read as null.
    size_t n = callOrder_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = callOrder_[i]; c && (c->frameCalls_ & TypeInfo::kFixedUpdate) && Callable(c)) c->FixedUpdate();
    ForEachSubsystem([this](Subsystem& s) { s.FixedStep(*this); });
    // Counted before the routines run, so one that waits for a fixed step after the previous count
    // is ready now.
    ++time_.fixedStepCount;
    RunRoutines(true);
    time_.deltaTime = saved;
    time_.inFixedStep = false;
}

void World::Frame(float realDelta) {
    ENGINE_ASSERT(!inFrame_, "World::Frame called from inside a frame");
    inFrame_ = true;
    // A bad or negative delta becomes a frame of no length, which keeps the clocks from running
    // backwards.
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    MakeCurrent();
    // 1. clocks
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // The cap applies before the scale. A stall of 0.5 s with a cap of 0.1 and a scale of 1 moves
    // `time` by 0.1 but `unscaledTime` by the full 0.5.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    // 2. starts
    RunStarts();
    // 3. physics steps
    int steps = 0;
    // With the default cap of 0.1 and step of 0.02 the ratio is 5, so at most 6 steps run in one
    // frame.
    int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / time_.fixedDeltaTime)) + 1;
    // The small tolerance lets a step run when summed rounding leaves the clock a hair short. At a
    // time scale of 0 no step runs, though the updates below still do.
    while (time_.timeScale > 0 && time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 &&
           steps < maxSteps) {
        time_.fixedTime += time_.fixedDeltaTime;
        RunFixedStep();
        ++steps;
    }
    // Drops a backlog that the step limit left behind. At scale 3 a capped frame adds 0.3 s, or 15
    // steps of 0.02; 6 are run, and `fixedTime` then jumps to one step short of `time` so the debt
    // does not pile up.
    if (steps == maxSteps) time_.fixedTime = std::max(time_.fixedTime, time_.time - time_.fixedDeltaTime);
    // 4. timed calls, routines
    RunTimedCalls();
    RunRoutines(false);
    // 5. input phase
    ForEachSubsystem([this](Subsystem& s) { s.InputPhase(*this); });
    // 6. update
    RunStarts();
    size_t n = callOrder_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = callOrder_[i]; c && (c->frameCalls_ & TypeInfo::kUpdate) && Callable(c)) c->Update();
    // 7. animation
    ForEachSubsystem([this](Subsystem& s) { s.AnimationPhase(*this); });
    // 8. late update
    n = callOrder_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = callOrder_[i]; c && (c->frameCalls_ & TypeInfo::kLateUpdate) && Callable(c)) c->LateUpdate();
    // 9. render
    ForEachSubsystem([this](Subsystem& s) { s.RenderPhase(*this); });
    // 10. end of frame
    EndOfFrame();
    ForEachSubsystem([this](Subsystem& s) { s.EndFrame(*this); });
    inFrame_ = false;
}

// Draws the present state again: only the render phase runs, and neither the clocks nor the frame
// count move.
void World::Redraw() {
    ENGINE_ASSERT(!inFrame_, "World::Redraw called from inside a frame");
    inFrame_ = true;
    MakeCurrent();
    const float dt = time_.deltaTime, unscaled = time_.unscaledDeltaTime;
    time_.deltaTime = time_.unscaledDeltaTime = 0;  // nothing that animates by time moves
    for (auto& s : subsystems_) s->RenderPhase(*this);
    time_.deltaTime = dt;
    time_.unscaledDeltaTime = unscaled;
    inFrame_ = false;
}

template <class R>
std::vector<R> World::TakeDue(std::vector<R>& queue) {
    // Entries gone with an ancestor or the scene are dropped on the way.
    std::vector<R> due;
    // Moves the entries that stay to the front, in order. At time 5, entries due at 3, 9 and 1
    // give back 3 and 1 and leave 9. The due ones are copied out first because destroying them may
    // add to the same queue.
    size_t w = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        auto* p = queue[i].get();
        if (!p) continue;
        if (p->destroyAt_ <= time_.time) due.push_back(queue[i]);
        else queue[w++] = queue[i];
    }
    queue.resize(w);
    return due;
}

void World::EndOfFrame() {
    // Destruction may queue more destruction (OnDestroy); bounded passes.
    for (int pass = 0; pass < 8; ++pass) {
        // Components go before objects in each pass. A destruction queued without delay by
        // OnDestroy is already due and is taken by the next pass; anything beyond eight passes
        // stays queued for the next frame.
        bool any = false;
        for (auto& r : TakeDue(componentDestroyQueue_))
            if (Component* c = r.get()) {
                DestroyComponentNow(*c);
                any = true;
            }
        for (auto& r : TakeDue(destroyQueue_))
            if (Object* o = r.get()) {
                DestroyNow(*o);  // queued descendants go with it and then read as none
                any = true;
            }
        if (!any) break;
    }
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // An asynchronous load takes at least two ends of frame: one reads and parses, a later one
        // builds. In between, `asyncDesc_` holds the parsed scene and progress stays at 0.9 until
        // activation is allowed.
        if (!asyncDesc_) {
            // First frame: read and parse; the switch waits for the next end of frame.
            asyncDesc_ = std::make_unique<SceneDesc>();
            std::string text, err;
            const auto start = std::chrono::steady_clock::now();
            std::string path = AssetPath("scenes/" + op->scene + ".json");
            bool read = ReadTextFile(path, text, err);
            // The check sees the raw text before it is parsed, and its outcome does not stop the
            // load.
            if (read && sceneCheck_) sceneCheck_(text, path);
            if (!read ||
                !ParseSceneText(text, path, *this, settings_, *asyncDesc_, err)) {
                log::Error(err);
                op->failed = true;
                op->isDone = true;
                pendingAsync_.reset();
                asyncDesc_.reset();
            } else {
                op->progress = 0.9f;
                asyncParseMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
        } else if (op->allowSceneActivation) {
            // Both fields are emptied before the build, so a load requested by the new scene's own
            // callbacks is not wiped out afterwards.
            auto desc = std::move(asyncDesc_);
            pendingAsync_.reset();
            const auto start = std::chrono::steady_clock::now();
            if (BuildScene(*desc)) {
                op->progress = 1;
                // Reading and parsing ran in an earlier frame; both count.
                NoteLoad(desc->name, asyncParseMs_ + std::chrono::duration<double, std::milli>(
                                                         std::chrono::steady_clock::now() - start).count());
            } else {
                op->failed = true;
            }
            op->isDone = true;
        }
    }
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // A moved-from string may hold anything, and an empty one means no scene is waiting.
        // Clearing it before the load also keeps a request made during the load.
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    // Done here because the frame's loops over `callOrder_` have finished and indices may change
    // again.
    if (callListDirty_) CompactLists();
}

void World::CompactLists() {
    callListDirty_ = false;
    size_t nulls = 0;
    for (Component* c : callOrder_) nulls += c == nullptr;
    // Gaps are cheap to skip, so the list is rebuilt only with 64 of them or at least a quarter
    // empty: 10 gaps in 100 entries stay, 10 in 40 are closed.
    if (nulls < 64 && nulls * 4 < callOrder_.size()) return;
    size_t w = 0;
    for (Component* c : callOrder_)
        if (c) {
            // Each survivor learns its new position, which the freeing code relies on to clear the
            // right entry.
            c->order_ = static_cast<uint32_t>(w);
            callOrder_[w++] = c;
        }
    callOrder_.resize(w);
}

// ---------------------------------------------------------------- timed calls

void World::Invoke(Component& c, std::string_view op, float delay, float period, bool repeat,
                   const Value& arg) {
    const OpInfo* info = c.type_->FindOp(op);
    if (!info) {
        log::Warn("timed call \"", op, "\" on \"", c.object_->name(), "\": component \"", c.type_->name,
                  "\" has no such operation");
        return;
    }
    if (!std::isfinite(delay)) delay = 0;
    if (!std::isfinite(period)) period = 0;
    TimedCall t;
    t.comp = c.id_;
    t.op = info;
    t.name = std::string(op);
    t.due = time_.time + std::max(0.0f, delay);
    t.period = std::max(period, 0.0f);
    t.repeat = repeat;
    // A call runs only in a later frame than the one that scheduled it, even with a delay of 0.
    t.scheduledFrame = time_.frameCount;
    t.arg = arg;
    timed_.push_back(std::move(t));
}

void World::CancelInvoke(const Component& c, std::string_view op) {
    // Only marked, not erased, because an operation may cancel calls while RunTimedCalls holds
    // indices into this list. An empty name matches all calls of the component.
    for (auto& t : timed_)
        if (!t.dead && t.comp == c.id_ && (op.empty() || t.name == op)) t.dead = true;
}

bool World::IsInvoking(const Component& c, std::string_view op) const {
    for (auto& t : timed_)
        if (!t.dead && t.comp == c.id_ && (op.empty() || t.name == op)) return true;
    return false;
}

void World::RunTimedCalls() {
    // Collect due calls first, then run them in the order they fell due.
    thread_local std::vector<std::pair<double, size_t>> due;
    due.clear();
    // Calls scheduled by the operations below land past `n` and wait for a later frame.
    size_t n = timed_.size();
    for (size_t i = 0; i < n; ++i) {
        const TimedCall& t = timed_[i];
        if (!t.dead && t.due <= time_.time && t.scheduledFrame < time_.frameCount) due.emplace_back(t.due, i);
    }
    // Ties keep scheduling order through the index (std::sort: no temporary buffer).
    std::sort(due.begin(), due.end());
    for (auto& [when, i] : due) {
        // Tested again here because an earlier call in this round may have cancelled this one. The
        // entry is reached by index each time, since a call may schedule another and move the
        // list's storage.
        if (timed_[i].dead) continue;
        Component* c = ResolveComponent(timed_[i].comp);
        // Only a missing or destroyed component drops the call here; being disabled does not.
        if (!c || c->destroyed_) {
            timed_[i].dead = true;
            continue;
        }
        const OpInfo* op = timed_[i].op;
        if (timed_[i].repeat) {
            // Fixed period; a long stall runs the call once, not a burst.
            double p = std::max<double>(timed_[i].period, 1e-4);
            // The next time is set before the call, so the operation can cancel its own
            // repetition. With a period of 1, due at 5 and the clock at 8.3, 6 is already past, so
            // the next call falls at 9.3.
            timed_[i].due += p;
            if (timed_[i].due <= time_.time) timed_[i].due = time_.time + p;
            Value arg = timed_[i].arg;
            op->call(*c, arg);
        } else {
            // Marked first, so the operation sees itself as no longer pending and may schedule the
            // same name again.
            timed_[i].dead = true;
            Value arg = std::move(timed_[i].arg);
            op->call(*c, arg);
        }
    }
    timed_.erase(std::remove_if(timed_.begin(), timed_.end(), [](const TimedCall& t) { return t.dead; }),
                 timed_.end());
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& host, Routine r) {
    if (!r.valid() || r.done()) return {};
    if (!host.object_->activeInHierarchy() || host.destroyed_) {
        log::Warn("a routine cannot start on \"", host.object_->name(), "\": its object is inactive");
        return {};
    }
    std::unique_ptr<RoutineEntry> e;
    if (!routinePool_.empty()) {
        e = std::move(routinePool_.back());
        routinePool_.pop_back();
        *e = RoutineEntry{};
    } else {
        e = std::make_unique<RoutineEntry>();
    }
    e->id = nextRoutineId_++;
    e->host = host.id_;
    // The entry now owns the coroutine and must destroy it through `top`. `leaf` is the handle to
    // resume, and a wait may later point it at another one.
    e->top = r.release();
    e->leaf = e->top;
    // Entries are held by pointer, so this one stays valid if the routine starts others and
    // `routines_` grows.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // The first stretch runs right away, up to its first wait. A routine that never waits is
    // already finished when its handle is returned.
    ResumeEntry(*raw);
    return RoutineHandle{raw->id};
}

void World::ResumeEntry(RoutineEntry& e) {
    // Saved and put back because a routine may start another one, which nests this call.
    RoutineEntry* saved = currentRoutine_;
    currentRoutine_ = &e;
    e.running = true;
    e.wait = RoutineWait{};
    e.leaf.resume();
    e.running = false;
    currentRoutine_ = saved;
    // A stop asked for while the coroutine ran is carried out here, once it has suspended or
    // ended; destroying it in mid-run is not allowed.
    if (e.top.done() || e.stopRequested) {
        e.top.destroy();
        e.top = {};
        e.finished = true;
    }
}

void World::SetRoutineWait(RoutineWait wait, std::coroutine_handle<> leaf) {
    // A routine resumed by hand (not by StartRoutine or the frame) would wait forever.
    ENGINE_ASSERT(currentRoutine_, "a routine waited outside the routine runner");
    if (!currentRoutine_) {
        log::Error("a routine waited outside the routine runner");
        return;
    }
    // Called during the resume above: it records what the running entry waits for and which handle
    // to continue later.
    currentRoutine_->wait = std::move(wait);
    currentRoutine_->leaf = leaf;
}

void World::RunRoutines(bool fixedStepPoint) {
    // Routines started during this pass have already run their first stretch, so they are left for
    // the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished || e.running) continue;
        Component* host = ResolveComponent(e.host);
        // An inactive object ends its routines for good; activating it again does not bring them
        // back.
        if (!host || host->destroyed_ || !host->object_->activeInHierarchy()) {
            e.top.destroy();
            e.top = {};
            e.finished = true;
            continue;
        }
        const RoutineWait& w = e.wait;
        bool ready = false;
        if (fixedStepPoint) {
            // Waits for a fixed step are answered only at this point, and all other kinds only in
            // the frame pass.
            ready = w.kind == WaitKind::FixedStep && time_.fixedStepCount > w.afterStep;
        } else {
            // Puts at least one frame between wait and resume: with `afterFrame` at 10, frame 11
            // is the earliest. Seconds follows the scaled clock and stands still with it, while
            // RealSeconds keeps running.
            bool later = time_.frameCount > w.afterFrame;
            switch (w.kind) {
                case WaitKind::None: ready = later; break;
                case WaitKind::NextFrame: ready = later; break;
                case WaitKind::Seconds: ready = later && time_.time >= w.until; break;
                case WaitKind::RealSeconds: ready = later && time_.unscaledTime >= w.until; break;
                case WaitKind::Until: ready = later && (!w.predicate || w.predicate()); break;
                case WaitKind::FixedStep: ready = false; break;
            }
        }
        if (ready) ResumeEntry(e);
    }
    // Drop finished entries, keeping start order; recycle their records.
    size_t w = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->finished && !routines_[i]->running) {
            routinePool_.push_back(std::move(routines_[i]));
        } else {
            if (w != i) routines_[w] = std::move(routines_[i]);
            ++w;
        }
    }
    routines_.resize(w);
}

void World::StopRoutine(Component& host, RoutineHandle h) {
    for (auto& e : routines_)
        if (e->id == h.id && e->host == host.id_ && !e->finished) {
            if (e->running) {
                // A routine that stops itself runs on to its next suspension, and ResumeEntry then
                // destroys it. One that is not running is destroyed at once, and its record stays
                // in the list until RunRoutines recycles it.
                e->stopRequested = true;
            } else {
                e->top.destroy();
                e->top = {};
                e->finished = true;
            }
        }
}

void World::StopAllRoutines(const Component& host) {
    for (auto& e : routines_)
        if (e->host == host.id_ && !e->finished) {
            if (e->running) {
                e->stopRequested = true;
            } else {
                e->top.destroy();
                e->top = {};
                e->finished = true;
            }
        }
}

bool World::IsRoutineRunning(RoutineHandle h) const {
    for (auto& e : routines_)
        if (e->id == h.id) return !e->finished && !e->stopRequested;
    return false;
}

// ---------------------------------------------------------------- notifications

void World::NotifyApplicationPause(bool paused) {
    ForEachObject([&](Object& o) {
        // By index with the size read each time, because a callback may add components to the
        // object.
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->isActiveAndEnabled()) o.components_[i]->OnApplicationPause(paused);
    });
}
void World::NotifyApplicationFocus(bool focused) {
    ForEachObject([&](Object& o) {
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->isActiveAndEnabled()) o.components_[i]->OnApplicationFocus(focused);
    });
}
void World::NotifyApplicationQuit() {
    ForEachObject([&](Object& o) {
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->isActiveAndEnabled()) o.components_[i]->OnApplicationQuit();
    });
}

// ---------------------------------------------------------------- layers

namespace Layers {
int NameToLayer(std::string_view name) {
    // Without a current world these functions answer -1, an empty name and an empty mask.
    return World::Current() ? World::Current()->settings().NameToLayer(name) : -1;
}
const std::string& LayerToName(int layer) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return World::Current() ? World::Current()->settings().LayerToName(layer) : none;
}
uint32_t GetMask(std::initializer_list<std::string_view> names) {
    return World::Current() ? World::Current()->settings().GetMask(names) : 0;
}
}  // namespace Layers

}  // namespace engine
