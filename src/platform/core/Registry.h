#pragma once
// The registry of component types: a factory, typed fields that data files
// set, and named operations that messages, timed calls, buttons and
// animation events call. Register each type next to its class:
//
//   static const auto reg = engine::RegisterType<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)
//       .Field("target", &Spinner::target)       // ObjectRef or Ref<T>
//       .Op("Stop", &Spinner::Stop)              // void() or void(arg)
//       .Op("SetSpeed", &Spinner::SetSpeed)
//       .Alias("Rotor");                         // an old name data files may still use
//
// Every name data may use is listed in tests/assets/registered-types.txt and
// compared by a test (docs/engine.md says how to update the list).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Component.h"
#include "FieldTraits.h"
#include "Value.h"

namespace engine {

using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "ObjectRef", ...
    // Sets the field from data; on failure writes the reason to `error`.
    std::function<bool(Component&, const Json&, FieldContext&, std::string& error)> set;
    // Re-points references into a cloned hierarchy (null when the field holds none).
    std::function<void(Component&, const RefRemap&)> remap;
};

struct OpInfo {
    std::string name;
    std::function<void(Component&, const Value&)> call;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, OpInfo, StringHash, std::equal_to<>> ops;
    const TypeInfo* base = nullptr;  // fields and operations are inherited
    bool codeOnly = false;           // added on first use from code, under its C++ name
    // The type reacts to being seen (its own OnBecameVisible/Invisible), so the
    // view must be worked out for its object even when nothing is drawn.
    bool watchesView = true;
    // Which of FixedUpdate, Update and LateUpdate the type has (kFixedUpdate, ...):
    // a frame calls only those, so components that have none cost it nothing.
    static constexpr uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
    uint8_t frameCalls = kFixedUpdate | kUpdate | kLateUpdate;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
};

class Registry {
public:
    static Registry& Get();
    TypeInfo* Find(std::string_view name);
    TypeInfo* Find(std::type_index t);
    TypeInfo& Add(std::string name, std::type_index t);
    // Another name for a registered type, so data written before a rename loads.
    void AddAlias(std::string alias, TypeInfo& type);
    std::vector<std::string> Names() const;
    // The names data files may use: every registered name (not the code-only
    // ones) and every alias, sorted.
    std::vector<std::string> DataNames() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::string, TypeInfo*, std::less<>> aliases_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
const TypeInfo& TypeInfoOf();

namespace detail {
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
    else
        return nullptr;
}

template <class T, class Arg>
void CallWithArg(T& self, void (T::*fn)(Arg), const Value& v) {
    using A = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<A, Value>) (self.*fn)(v);
    else if constexpr (std::is_same_v<A, bool>) (self.*fn)(v.AsBool());
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) (self.*fn)(static_cast<A>(v.AsInt()));
    else if constexpr (std::is_floating_point_v<A>) (self.*fn)(static_cast<A>(v.AsFloat()));
    else if constexpr (std::is_same_v<A, std::string>) (self.*fn)(v.AsString());
    else if constexpr (std::is_same_v<A, Vec2>) (self.*fn)(v.AsVec2());
    else if constexpr (std::is_same_v<A, Vec3>) (self.*fn)(v.AsVec3());
    else if constexpr (std::is_same_v<A, Color>) (self.*fn)(v.AsColor());
    else if constexpr (std::is_same_v<A, Object*>) (self.*fn)(v.AsObject());
    else if constexpr (std::is_same_v<A, ObjectRef>) (self.*fn)(ObjectRef(v.AsObject()));
    else static_assert(sizeof(A) == 0, "unsupported operation argument type");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<F>::Name();
        f.set = [member](Component& c, const Json& j, FieldContext& ctx, std::string& err) {
            return FieldTraits<F>::Read(j, static_cast<T&>(c).*member, ctx, err);
        };
        if constexpr (FieldTraits<F>::kHasRefs) {
            f.remap = [member](Component& c, const RefRemap& m) {
                FieldTraits<F>::Remap(static_cast<T&>(c).*member, m);
            };
        }
        info_->fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Op(const char* name, void (T::*fn)()) {
        info_->ops[name] = OpInfo{name, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class Arg>
    TypeBuilder& Op(const char* name, void (T::*fn)(Arg)) {
        info_->ops[name] = OpInfo{name, [fn](Component& c, const Value& v) {
                                      detail::CallWithArg(static_cast<T&>(c), fn, v);
                                  }};
        return *this;
    }
    // Routines started by name (StartRoutine("Name") in data): a Routine T::fn().
    TypeBuilder& RoutineOp(const char* name, Routine (T::*fn)()) {
        info_->ops[name] = OpInfo{name, [fn](Component& c, const Value&) {
                                      c.StartRoutine((static_cast<T&>(c).*fn)());
                                  }};
        return *this;
    }
    TypeBuilder& Alias(const char* oldName) {
        Registry::Get().AddAlias(oldName, *info_);
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_->base = &TypeInfoOf<B>();
        return *this;
    }
    TypeInfo& info() const { return *info_; }

private:
    TypeInfo* info_;
};

namespace detail {
// An inherited member's pointer has the type of the class that declares it, so
// this tells an override from the do-nothing default. Unknown: assume it watches.
template <class T>
constexpr bool WatchesView() {
    if constexpr (requires { &T::OnBecameVisible; &T::OnBecameInvisible; })
        return !std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
               !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

namespace detail {
// The same for the per-frame calls, one member at a time.
template <class T>
constexpr uint8_t FrameCalls() {
    using Plain = void (Component::*)();
    uint8_t calls = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) calls |= TypeInfo::kFixedUpdate;
    } else {
        calls |= TypeInfo::kFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), Plain>) calls |= TypeInfo::kUpdate;
    } else {
        calls |= TypeInfo::kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), Plain>) calls |= TypeInfo::kLateUpdate;
    } else {
        calls |= TypeInfo::kLateUpdate;
    }
    return calls;
}
}  // namespace detail

template <class T>
TypeBuilder<T> RegisterType(const char* name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Registry::Get().Add(name, typeid(T));
    info.watchesView = detail::WatchesView<T>();
    info.frameCalls = detail::FrameCalls<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (!std::is_abstract_v<T>) info.clone = &detail::CloneAs<T>;
    return TypeBuilder<T>(info);
}

// The type record of T; types used only from code (tests) are added on first
// use under their C++ name.
template <class T>
const TypeInfo& TypeInfoOf() {
    static TypeInfo* cached = nullptr;
    if (!cached) {
        cached = Registry::Get().Find(typeid(T));
        if (!cached) {
            cached = &RegisterType<T>(typeid(T).name()).info();
            cached->codeOnly = true;
        }
    }
    return *cached;
}

}  // namespace engine
