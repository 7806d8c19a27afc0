#pragma once
// An object of a scene: name, tag, layer, active flag, transform, components.
// Objects are owned by the World; game code keeps ObjectRef, never raw
// pointers, across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Handle.h"
#include "Transform.h"
#include "Value.h"

namespace engine {

struct SceneBuild;

class World;
struct TypeInfo;

class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    ObjectRef ref() const { return ObjectRef(this); }
    HandleId id() const { return id_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    // The template this object was made from (as the root of an instance, or
    // a copy of one); empty for everything else.
    const std::string& templateName() const { return templateName_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable/disable calls of every component below; routines of
    // deactivated hosts end for good.
    void SetActive(bool active);
    // True once Destroy has been asked for (it takes effect at the end of frame).
    bool destroyRequested() const { return destroyAt_ >= 0; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Components
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::string_view typeName);  // nullptr and a log line if unknown

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Own object first, then descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* ch : transform_.children())
            ch->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    // Own object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages: synchronous, to every component that has the operation
    // (enabled or not); no receiver is required.
    void SendMessage(std::string_view op, const Value& arg = {});
    void SendMessageUpwards(std::string_view op, const Value& arg = {});
    void BroadcastMessage(std::string_view op, const Value& arg = {});
    // Whether SendMessage(op) would reach anyone: lets a sender skip
    // building an argument nobody reads.
    bool HasReceiver(std::string_view op) const;

    std::string DebugString() const;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend struct SceneBuild;
    template <class T>
    static const TypeInfo& TypeOf();
    void SetActiveInHierarchy(bool active);  // recursive, runs the calls
    void ActivateComponents();

    World* world_;
    HandleId id_;
    std::string name_;
    std::string templateName_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when placed in the world
    bool keepOnLoad_ = false;
    bool inWorld_ = false;  // false while a scene or template is being built
    float destroyAt_ = -1;  // game time at which to destroy; -1 = not asked
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "Registry.h"

template <class T>
const engine::TypeInfo& engine::Object::TypeOf() {
    return engine::TypeInfoOf<T>();
}

template <class T>
T* engine::Component::GetComponent() const {
    return object_->GetComponent<T>();
}
