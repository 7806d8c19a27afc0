#pragma once
// What game code keeps in statics across frames: a single instance
// (WorldRef), a list of live instances (WorldList) and a hook another library
// fills in (WorldHook). Each remembers the world it was set in and reads as
// none in any other world (a test's next world, a new run) and once its
// object is gone, so a static never dangles and a new world starts clean.
//
//   static inline engine::WorldRef<Fader> _instance;   // _instance = this;
//   static engine::WorldList<EnemyHealth> Pool;         // for (EnemyHealth* e : Pool)
//   static inline engine::WorldHook<int (*)()> health;  // health.Set(fn, this); if (health)
//   health();
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "Assert.h"
#include "Component.h"
#include "Handle.h"
#include "Object.h"

namespace engine {

// The serial of the current world (every world gets a new one); 0 with none.
uint64_t CurrentWorldSerial();
uint64_t SerialOf(const Object& o);
inline uint64_t SerialOf(const Component& c) {
    return SerialOf(c.gameObject());
}

template <class T>
using RefTo = std::conditional_t<std::is_same_v<T, Object>, ObjectRef, Ref<T>>;

template <class T>
class WorldRef {
  public:
    WorldRef() = default;
    WorldRef(std::nullptr_t) {}          // NOLINT: reads as none
    WorldRef(const T* p) { *this = p; }  // NOLINT: a pointer converts
    WorldRef& operator=(std::nullptr_t) {
        ref_ = {};
        world_ = 0;
        return *this;
    }
    WorldRef& operator=(const T* p) {
        ref_ = RefTo<T>(p);
        world_ = p ? SerialOf(*p) : 0;
        return *this;
    }
    T* get() const { return world_ && world_ == CurrentWorldSerial() ? ref_.get() : nullptr; }
    operator T*() const { return get(); }                  // NOLINT: reads as the instance or null
    operator RefTo<T>() const { return RefTo<T>(get()); }  // NOLINT: for fields that keep it
    T* operator->() const {
        T* p = get();
        ENGINE_ASSERT(p, "dereferenced a single instance that reads as none");
        return p;
    }
    T& operator*() const { return *operator->(); }

  private:
    RefTo<T> ref_;
    uint64_t world_ = 0;
};

template <class T>
class WorldList {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        iterator() = default;
        iterator(const WorldList* l, size_t i) : list_(l), i_(i) { Skip(); }
        T* operator*() const { return list_->refs_[i_].get(); }
        iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator t = *this;
            ++*this;
            return t;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }

      private:
        void Skip() {
            while (i_ < list_->End() && !list_->refs_[i_].get()) ++i_;
        }
        const WorldList* list_ = nullptr;
        size_t i_ = 0;
    };

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, End()); }
    size_t size() const {
        size_t n = 0;
        for (auto it = begin(); it != end(); ++it) ++n;
        return n;
    }
    bool empty() const { return begin() == end(); }
    T* operator[](size_t i) const {
        auto it = begin();
        for (; i > 0 && it != end(); --i) ++it;
        ENGINE_ASSERT(it != end(), "read past the end of a world list");
        return it == end() ? nullptr : *it;
    }
    bool contains(const T* p) const {
        for (T* e : *this)
            if (e == p) return true;
        return false;
    }
    // Adds at the end; entries of another world and gone ones are dropped first.
    void push_back(const T* p) {
        if (!p) return;
        const uint64_t w = SerialOf(*p);
        if (w != world_) refs_.clear();
        world_ = w;
        Prune();
        refs_.emplace_back(p);
    }
    void erase(const T* p) {
        Prune();
        for (size_t i = 0; i < refs_.size(); ++i)
            if (refs_[i].get() == p) {
                refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void clear() { refs_.clear(); }

  private:
    size_t End() const { return world_ && world_ == CurrentWorldSerial() ? refs_.size() : 0; }
    void Prune() {
        if (End() == 0) return;
        size_t w = 0;
        for (size_t i = 0; i < refs_.size(); ++i)
            if (refs_[i].get()) refs_[w++] = refs_[i];
        refs_.resize(w);
    }
    std::vector<RefTo<T>> refs_;
    uint64_t world_ = 0;
};

// F is a function pointer or std::function. Set with an owner, the hook also
// reads as none once the owner is gone.
template <class F>
class WorldHook {
  public:
    WorldHook() = default;
    WorldHook(std::nullptr_t) {}  // NOLINT: reads as none
    WorldHook& operator=(std::nullptr_t) {
        *this = WorldHook();
        return *this;
    }
    // Bound to the current world, with no owner (tests' stand-ins).
    WorldHook& operator=(F f) {
        Set(std::move(f), nullptr);
        return *this;
    }
    void Set(F f, const Component* owner) {
        fn_ = std::move(f);
        owner_ = Ref<Component>(owner);
        hasOwner_ = owner != nullptr;
        world_ = owner ? SerialOf(*owner) : CurrentWorldSerial();
    }
    bool Live() const {
        return static_cast<bool>(fn_) && world_ && world_ == CurrentWorldSerial() &&
               (!hasOwner_ || owner_.get());
    }
    explicit operator bool() const { return Live(); }
    template <class... A>
    decltype(auto) operator()(A&&... a) const {
        ENGINE_ASSERT(Live(), "called a hook that reads as none");
        return fn_(std::forward<A>(a)...);
    }

  private:
    F fn_{};
    Ref<Component> owner_;
    bool hasOwner_ = false;
    uint64_t world_ = 0;
};

}  // namespace engine
