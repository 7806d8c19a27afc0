/*
 * Creates and finds an object's components and spreads active state and named messages through the
 * transform tree. New components come from their type's factory and are handed to the world to
 * attach. A change of active state sets the hierarchy flag, runs the calls through the world, then
 * recurses into the children. Messages are delivered at once, with weak references covering
 * objects that disappear meanwhile.
 */
#include "Object.h"

#include <sstream>

#include "Log.h"
#include "World.h"

namespace engine {

Object::Object(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Component* Object::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        log::Error("cannot add component \"", type.name, "\" to \"", name_, "\": it has no factory");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    // Read before the move below, which leaves the unique_ptr empty.
    Component* raw = c.get();
    world_->AttachComponent(*this, std::move(c), type);
    return raw;
}

Component* Object::AddComponent(std::string_view typeName) {
    TypeInfo* t = Registry::Get().Find(typeName);
    if (!t) {
        log::Error("unknown component type \"", typeName, "\" added to \"", name_, "\"");
        return nullptr;
    }
    return AddComponent(*t);
}

Component* Object::GetComponent(std::string_view typeName) const {
    // Climbs each component's chain of base types, so a base type's name also finds a derived
    // component. The first match in component order wins.
    for (auto& c : components_)
        for (const TypeInfo* t = c->type_; t; t = t->base)
            if (t->name == typeName) return c.get();
    return nullptr;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    bool parentActive = !p || p->gameObject().activeInHierarchy();
    // Outside the world only the object's own flag is recorded and no calls run.
    if (!inWorld_) return;
    SetActiveInHierarchy(active && parentActive);
}

void Object::SetActiveInHierarchy(bool active) {
    if (!inWorld_ || activeInHierarchy_ == active) return;
    activeInHierarchy_ = active;
    if (active) {
        world_->OnObjectActivated(*this);
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            // Routines stop even on a component that was never enabled; only the disable call
            // depends on that flag.
            world_->StopAllRoutines(c);
            if (c.onEnabledCalled_) world_->DisableComponent(c, false);
        }
    }
    // Children follow (copy: a call may reparent a child).
    auto kids = transform_.children();
    for (Transform* ch : kids) {
        Object& o = ch->gameObject();
        // Skips a child that was moved to another parent by an earlier call.
        if (o.transform_.parent() != &transform_) continue;
        // The flag is read again for each child, since a call may have switched this object back.
        // A child switched off itself stays off.
        o.SetActiveInHierarchy(active && o.activeSelf_ && activeInHierarchy_);
    }
}

void Object::SendMessage(std::string_view op, const Value& arg) {
    // Index loop: a receiver may add components.
    ObjectRef self(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (const OpInfo* info = c->type_->FindOp(op)) {
            info->call(*c, arg);
            // Going on would read the component list of an object that no longer exists.
            if (!self) return;  // destroyed while handling
        }
    }
}

bool Object::HasReceiver(std::string_view op) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_->FindOp(op)) return true;
    return false;
}

void Object::SendMessageUpwards(std::string_view op, const Value& arg) {
    ObjectRef cur(this);
    while (Object* o = cur.get()) {
        Transform* p = o->transform_.parent();
        // The parent is noted before delivery, so the climb continues even if the receiver
        // destroys or moves this object.
        ObjectRef next(p ? &p->gameObject() : nullptr);
        o->SendMessage(op, arg);
        cur = next;
    }
}

void Object::BroadcastMessage(std::string_view op, const Value& arg) {
    SendMessage(op, arg);
    // Weak references let the loop pass over children destroyed by an earlier sibling's handler.
    std::vector<ObjectRef> kids;
    for (Transform* ch : transform_.children()) kids.emplace_back(&ch->gameObject());
    for (auto& k : kids)
        if (Object* o = k.get()) o->BroadcastMessage(op, arg);
}

std::string Object::DebugString() const {
    std::ostringstream s;
    Vec3 p = transform_.position();
    s << "\"" << name_ << "\" (tag " << tag_ << ", layer " << layer_ << ", "
      << (activeInHierarchy_ ? "active" : "inactive") << ", at " << p.x << "," << p.y << "," << p.z
      << ")";
    return s.str();
}

}  // namespace engine
