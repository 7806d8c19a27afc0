#pragma once
// Weak references to objects and components: a slot index plus a generation.
// A reference to something destroyed reads as none; copying one is free.
#include <cstdint>
#include <type_traits>

#include "Assert.h"

namespace engine {

class Object;
class Component;

struct HandleId {
    uint32_t index = 0;
    uint32_t gen = 0;  // 0 means none
    constexpr bool operator==(const HandleId&) const = default;
};

// Resolution against the current world's slot tables (World.cpp).
Object* ResolveObject(HandleId id);
Component* ResolveComponent(HandleId id);

class ObjectRef {
public:
    constexpr ObjectRef() = default;
    ObjectRef(const Object* o);  // NOLINT: a pointer converts to a weak reference
    ObjectRef(std::nullptr_t) {}  // NOLINT: null reads as none
    Object* get() const { return id_.gen ? ResolveObject(id_) : nullptr; }
    // Dereferencing is for a reference known to be live; test it (get()) first.
    Object* operator->() const { return Live(); }
    Object& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    HandleId id() const { return id_; }

private:
    Object* Live() const {
        Object* o = get();
        ENGINE_ASSERT(o, "dereferenced an ObjectRef that reads as none (destroyed or never set)");
        return o;
    }
    HandleId id_;
};

class ComponentRefBase {
public:
    constexpr ComponentRefBase() = default;
    explicit ComponentRefBase(const Component* c);
    Component* getBase() const { return id_.gen ? ResolveComponent(id_) : nullptr; }
    HandleId id() const { return id_; }

protected:
    HandleId id_;
};

// Ref<T>: weak reference to a component of type T.
template <class T>
class Ref : public ComponentRefBase {
public:
    constexpr Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null reads as none
    Ref(const T* c) : ComponentRefBase(c) {}  // NOLINT: a pointer converts to a weak reference
    T* get() const { return static_cast<T*>(getBase()); }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* Live() const {
        T* c = get();
        ENGINE_ASSERT(c, "dereferenced a Ref that reads as none (destroyed or never set)");
        return c;
    }
};

static_assert(std::is_trivially_copyable_v<ObjectRef>);
static_assert(std::is_trivially_copyable_v<Ref<Component>>);

}  // namespace engine
