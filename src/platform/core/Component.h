#pragma once
// Base of every behaviour. The world calls the virtual hooks in the order
// written down in World.h ("The frame").
#include <cstdint>
#include <string>
#include <string_view>

#include "Handle.h"
#include "Routine.h"
#include "Value.h"

namespace engine {

struct SceneBuild;

class Object;
class Transform;
class World;
struct TypeInfo;
// Physics notifications carry these (defined by the physics layer).
struct Collision2D;
class Collider2D;

class Component {
public:
    Component() = default;
    // Copying (object clones) takes the field values, never the engine state.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    HandleId id() const { return id_; }
    template <class T>
    T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Lifecycle (see World.h for the order)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics (delivered after the step, only to enabled components)
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Routines hosted on this component
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle h) const;

    // Timed calls of this component's named operations (game time)
    void Invoke(std::string_view op, float delay, const Value& arg = {});
    void InvokeRepeating(std::string_view op, float delay, float period);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(std::string_view op) const;
    bool IsInvoking() const;

    // Calls a named operation of this component; false if it has none.
    bool Call(std::string_view op, const Value& arg = {});

private:
    friend class World;
    friend class Object;
    friend struct SceneBuild;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    HandleId id_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    float destroyAt_ = -1;
    uint32_t order_ = 0;  // creation order, the order of calls within a phase
    uint8_t frameCalls_ = 0;  // the type's TypeInfo::frameCalls
};

}  // namespace engine
