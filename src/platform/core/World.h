#pragma once
// The world owns every object and runs the frame.
//
// The frame (World::Frame), in this order, and nowhere else:
//   1. Clocks advance: the real delta, clamped to maximumDeltaTime, times timeScale.
//   2. Start for components enabled since the last start point.
//   3. Physics steps, 0..n while the fixed clock catches up with game time
//      (none while timeScale is 0). Each step: pending Start calls, FixedUpdate,
//      the subsystems' FixedStep (simulation, then contact and trigger calls),
//      then routines waiting for NextFixedStep.
//   4. Timed calls due in game time (in the order they fall due), then routine
//      resumptions (in start order).
//   5. The subsystems' InputPhase (interface and pointer events).
//   6. Pending Start calls, then Update.
//   7. The subsystems' AnimationPhase (evaluation, hand IK, animation events).
//   8. LateUpdate.
//   9. The subsystems' RenderPhase (drawing, visibility calls).
//  10. End of frame: destructions that are due, then a requested scene switch
//      and its OnSceneLoaded calls, then the subsystems' EndFrame.
//
// Within a phase components are called in creation order. A component gets
// FixedUpdate/Update/LateUpdate only when enabled, on an active object, and
// started. Objects created during a frame get Awake and OnEnable at once (inside
// the creating call) and Start at the next start point: created in Update, they
// start next frame. Awake runs once, when the object is first active, even for a
// disabled component; OnEnable follows each time it becomes enabled and active;
// OnDisable on disable, deactivation, destruction and unload; OnDestroy last,
// for components that were awoken. Deactivating a host ends its routines for
// good; its timed calls go on until cancelled or destroyed.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Assert.h"
#include "Handle.h"
#include "Object.h"
#include "ProjectSettings.h"
#include "Routine.h"
#include "TemplateSource.h"
#include "Time.h"

namespace engine {

class World;

// An engine service (physics, drawing, sound, interface) driven by the frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void FixedStep(World&) {}
    virtual void InputPhase(World&) {}
    virtual void AnimationPhase(World&) {}
    virtual void RenderPhase(World&) {}
    virtual void EndFrame(World&) {}
    // Before the objects of the old scene are destroyed.
    virtual void SceneUnloading(World&) {}
};

// Progress of a background scene load; the switch happens at the end of the
// frame in which the load completes.
struct SceneLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

struct RoutineEntry;
struct TimedCall;
struct SceneBuild;
struct SceneDesc;
class ObjectTemplate;

class World : public TemplateSource {
public:
    World();
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static helpers (Find, Instantiate, Time, Ref resolution) use:
    // the most recently created or made current one.
    static World* Current();
    void MakeCurrent();
    // Distinct for every world made in this run (never 0).
    uint64_t serial() const { return serial_; }

    // ---- objects
    Object* CreateObject(std::string name = "Object", Transform* parent = nullptr);
    // Clones keep the original's local pose under `parent` (or its world pose at the root).
    Object* Instantiate(const Object& original, Transform* parent = nullptr);
    Object* Instantiate(const Object& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
    Object* Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
    Object* Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
    Object* Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
    // Takes effect at the end of the frame (or `delay` game seconds later).
    void Destroy(Object* o, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DontDestroyOnLoad(Object* o);

    // ---- lookups (active objects only unless asked)
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    void FindObjectsWithTag(std::string_view tag, std::vector<Object*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& c : components_)
            if (c.ptr && (includeInactive || c.ptr->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c.ptr)) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (c.ptr && (includeInactive || c.ptr->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c.ptr)) out.push_back(t);
    }
    const std::vector<Object*>& roots() const { return roots_; }
    size_t objectCount() const { return liveObjects_; }
    void ForEachObject(const std::function<void(Object&)>& fn) const;

    // ---- the frame
    void Frame(float realDelta);
    // Draws the world as it stands (render phase only, no time passes): a
    // paused or stepped world still has to be shown.
    void Redraw();
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // ---- scenes
    // Requests a switch at the end of this frame; false if the scene is unknown.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Builds a scene now, replacing the current one (start-up and tests).
    bool LoadSceneNow(std::string_view name);
    bool LoadSceneFromText(const std::string& text, const std::string& file);
    bool LoadSceneFromText(const std::string& text, const std::string& file,
                           std::chrono::steady_clock::time_point start);
    const std::string& activeSceneName() const { return sceneName_; }
    // Rules the game keeps for every scene (time runs again, say): each hook
    // runs on every switch, after the old scene's objects are gone and before
    // the new scene's wake, in the order added.
    static void AddSceneStartHook(std::function<void(World&)> hook);
    // Called with every scene file's text before it is parsed (the --dev checks).
    void SetSceneCheck(std::function<void(const std::string& text, const std::string& file)> check) {
        sceneCheck_ = std::move(check);
    }
    int activeSceneBuildIndex() const { return settings_.BuildIndexOf(sceneName_); }
    // How long each scene that loaded took to read, parse and build (the
    // last 64), for the run report.
    struct LoadTime {
        std::string scene;
        double ms = 0;
    };
    const std::vector<LoadTime>& loadTimes() const { return loadTimes_; }

    // ---- data
    ProjectSettings& settings() { return settings_; }
    const ProjectSettings& settings() const { return settings_; }
    void SetAssetRoot(std::string dir);
    const std::string& assetRoot() const { return assetRoot_; }
    std::string AssetPath(std::string_view relative) const;
    // Loads (once) and caches a template from assets/templates/<name>.json.
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& name,
                                                       std::string& error) override;
    std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view name);
    // Drops every loaded template (and remembered failure): the next use reads the files again.
    void ForgetTemplates() { templates_.clear(); }

    // ---- subsystems
    template <class T>
    T& GetSubsystem() {
        auto it = subsystemByType_.find(typeid(T));
        if (it != subsystemByType_.end()) return *static_cast<T*>(it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSubsystem(typeid(T), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSubsystem() const {
        auto it = subsystemByType_.find(typeid(T));
        return it == subsystemByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- application notifications (delivered to every component)
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    // A non-zero status is the process's exit status (a start that could not go on).
    void RequestQuit(int status = 0) {
        quitRequested_ = true;
        if (status) quitStatus_ = status;
    }
    int quitStatus() const { return quitStatus_; }

    // ---- internals shared with Object, Component and the routines
    Object* ResolveObject(HandleId id) const;
    Component* ResolveComponent(HandleId id) const;
    void AttachComponent(Object& o, std::unique_ptr<Component> c, const TypeInfo& type);
    void OnObjectActivated(Object& o);  // Awake/OnEnable pass for a newly active subtree
    void EnableComponent(Component& c);
    void DisableComponent(Component& c, bool forDestroy);
    RoutineHandle StartRoutine(Component& host, Routine r);
    void StopRoutine(Component& host, RoutineHandle h);
    void StopAllRoutines(const Component& host);
    bool IsRoutineRunning(RoutineHandle h) const;
    void Invoke(Component& c, std::string_view op, float delay, float period, bool repeat,
                const Value& arg);
    void CancelInvoke(const Component& c, std::string_view op);
    bool IsInvoking(const Component& c, std::string_view op) const;
    void SetRoutineWait(RoutineWait wait, std::coroutine_handle<> leaf);
    void AddRoot(Object& o);
    void RemoveRoot(Object& o);

private:
    struct ObjSlot {
        Object* ptr = nullptr;
        uint32_t gen = 0;
    };
    struct CompSlot {
        Component* ptr = nullptr;
        uint32_t gen = 0;
    };

    void AddSubsystem(std::type_index t, std::unique_ptr<Subsystem> s);
    HandleId AllocObjectSlot(Object* o);
    HandleId AllocComponentSlot(Component* c);
    template <class Slot, class T>
    static HandleId AllocSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, T* ptr);
    void RunStarts();
    void RunFixedStep();
    void RunTimedCalls();
    void RunRoutines(bool fixedStepPoint);
    void ResumeEntry(RoutineEntry& e);
    void EndOfFrame();
    template <class R>
    std::vector<R> TakeDue(std::vector<R>& queue);
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void FreeObject(Object* o);
    void CompactLists();
    bool BuildScene(const SceneDesc& desc);
    void UnloadSceneObjects();
    std::unique_ptr<Object> NewObject(std::string name);
    friend struct SceneBuild;

    TimeState time_;
    ProjectSettings settings_;
    std::string assetRoot_;
    std::function<void(const std::string&, const std::string&)> sceneCheck_;
    std::string sceneName_;

    std::vector<ObjSlot> objSlots_;
    std::vector<uint32_t> freeObjSlots_;
    std::vector<CompSlot> components_;  // slot table; also the creation-ordered call list
    std::vector<uint32_t> freeCompSlots_;
    std::vector<Component*> callOrder_;  // components in creation order (null = removed)
    std::vector<HandleId> pendingStart_;  // handles: a component may go before it starts
    std::vector<HandleId> startBatch_;
    std::vector<Object*> roots_;
    std::vector<std::unique_ptr<Object>> owned_;  // index = object slot
    // Handles: an entry whose target went with an ancestor (or the scene) reads as none.
    std::vector<ObjectRef> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    size_t liveObjects_ = 0;
    uint32_t nextOrder_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> routinePool_;
    RoutineEntry* currentRoutine_ = nullptr;
    uint64_t nextRoutineId_ = 1;
    std::vector<TimedCall> timed_;
    bool callListDirty_ = false;

    std::unordered_map<std::type_index, Subsystem*> subsystemByType_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    // By index: a phase may create a subsystem (a lift's warning canvas
    // brings the interface's), which grows the list under the loop.
    template <class F>
    void ForEachSubsystem(F&& f) {
        for (size_t i = 0; i < subsystems_.size(); ++i) f(*subsystems_[i]);
    }

    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> templates_;
    std::string pendingScene_;
    std::vector<LoadTime> loadTimes_;
    double asyncParseMs_ = 0;
    void NoteLoad(std::string scene, double ms);
    int quitStatus_ = 0;
    std::shared_ptr<SceneLoad> pendingAsync_;
    std::unique_ptr<SceneDesc> asyncDesc_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    uint64_t serial_ = 0;
    World* previousCurrent_ = nullptr;
};

// ---- static helpers on the current world, as game code writes them
inline World& CurrentWorld() {
    World* w = World::Current();
    ENGINE_ASSERT(w, "a world helper (Find, Destroy, Instantiate, ...) was called with no world");
    return *w;
}
inline Object* Find(std::string_view name) { return CurrentWorld().Find(name); }
inline Object* FindWithTag(std::string_view tag) { return CurrentWorld().FindWithTag(tag); }
inline void Destroy(Object* o, float delay = 0) {
    if (o) CurrentWorld().Destroy(o, delay);
}
inline void Destroy(Component* c, float delay = 0) {
    if (c) CurrentWorld().Destroy(c, delay);
}
inline Object* Instantiate(const TemplateRef& t, Vec3 pos, Quat rot, Transform* parent = nullptr) {
    return CurrentWorld().Instantiate(t, pos, rot, parent);
}
inline Object* Instantiate(const Object& o, Vec3 pos, Quat rot, Transform* parent = nullptr) {
    return CurrentWorld().Instantiate(o, pos, rot, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return CurrentWorld().FindObjectOfType<T>(includeInactive);
}
namespace Layers {
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);
uint32_t GetMask(std::initializer_list<std::string_view> names);
}  // namespace Layers

}  // namespace engine
