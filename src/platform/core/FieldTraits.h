/*
 * Picks, at compile time, how a field of a given type is read from JSON and, if it holds
 * references, how a clone's copy is re-pointed. Read fills the field or returns false with a
 * message; object and component references are only queued through FieldContext and filled in
 * later. Remap then passes existing references through a RefRemap. Vectors hand both jobs to their
 * element type, so nested arrays work too.
 */
#pragma once
// How each field type is read from data and re-pointed when cloned.
// References in data are {"ref": "<object id or path>"}, resolved after
// every object of the file exists; a template reference is its name.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Handle.h"
#include "Math.h"

namespace engine {

using Json = nlohmann::json;
class ObjectTemplate;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Resolves `id` once the whole file is built; `assign` gets null if the
    // reference is "none" and is not called (with an error logged) if it dangles.
    virtual void DeferRef(std::string id, std::function<void(Object*)> assign) = 0;
    // A null result counts as failure: the TemplateRef reader returns false and passes on the text
    // left in `error`.
    virtual std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view name,
                                                               std::string& error) = 0;
};

class RefRemap {
public:
    virtual ~RefRemap() = default;
    // Maps a reference into the cloned hierarchy; others map to themselves.
    virtual Object* MapObject(Object* o) const = 0;
    virtual Component* MapComponent(Component* c) const = 0;
};

// A reference to an object template (a data file in assets/templates).
struct TemplateRef {
    // Stored before the lookup result is known, so a failed reference still tells which template
    // was wanted.
    std::string name;
    std::shared_ptr<const ObjectTemplate> tmpl;
    explicit operator bool() const { return static_cast<bool>(tmpl); }
};

namespace fieldio {
// Non-template readers, so this header needs only the json forward declarations.
bool ReadBool(const Json& j, bool& out, std::string& err);
bool ReadInt(const Json& j, long long& out, std::string& err);
bool ReadFloat(const Json& j, double& out, std::string& err);
bool ReadString(const Json& j, std::string& out, std::string& err);
bool ReadVec2(const Json& j, Vec2& out, std::string& err);
bool ReadVec3(const Json& j, Vec3& out, std::string& err);
bool ReadColor(const Json& j, Color& out, std::string& err);
// Returns false with an error unless j is {"ref": "..."} or null; id empty for null.
bool ReadRefId(const Json& j, std::string& id, std::string& err);
bool IsArray(const Json& j);
size_t ArraySize(const Json& j);
const Json& ArrayAt(const Json& j, size_t i);
bool IsString(const Json& j);
std::string AsString(const Json& j);
Component* FindComponentOf(Object* o, bool (*matches)(Component*));
}  // namespace fieldio

// Names of an enumeration's values, for data files that name them.
template <class E>
struct EnumNames {
    // One table per enum type, shared by the whole program. It must be filled through RegisterEnum
    // before data naming its values is read, or those names are refused as unknown.
    static inline std::vector<std::pair<std::string, int>> values;
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, int>> values) {
    // Replaces the earlier table, so a second call for the same enum must list all the names
    // again.
    EnumNames<E>::values = std::move(values);
}

// Declared without a body, so a field of an unsupported type fails to compile. The second
// parameter exists for the enum version's enable_if.
template <class T, class = void>
struct FieldTraits;

// Defines the traits of a type without references. The value is read into a temporary of the type
// the reader expects and converted only on success, so a bad value leaves the field's default in
// place.
#define ENGINE_SIMPLE_FIELD(T, NAME, READER, TMP)                                    \
    template <>                                                                      \
    struct FieldTraits<T> {                                                          \
        static constexpr bool kHasRefs = false;                                      \
        static const char* Name() { return NAME; }                                   \
        static bool Read(const Json& j, T& out, FieldContext&, std::string& err) {   \
            TMP v{};                                                                 \
            if (!fieldio::READER(j, v, err)) return false;                           \
            out = static_cast<T>(v);                                                 \
            return true;                                                             \
        }                                                                            \
    };
// The name describes what the data should hold, not the C++ type, so unsigned reports "int" and
// double reports "float".
ENGINE_SIMPLE_FIELD(bool, "bool", ReadBool, bool)
ENGINE_SIMPLE_FIELD(int, "int", ReadInt, long long)
ENGINE_SIMPLE_FIELD(unsigned, "int", ReadInt, long long)
ENGINE_SIMPLE_FIELD(float, "float", ReadFloat, double)
ENGINE_SIMPLE_FIELD(double, "float", ReadFloat, double)
ENGINE_SIMPLE_FIELD(std::string, "string", ReadString, std::string)
ENGINE_SIMPLE_FIELD(Vec2, "vector2", ReadVec2, Vec2)
ENGINE_SIMPLE_FIELD(Vec3, "vector3", ReadVec3, Vec3)
ENGINE_SIMPLE_FIELD(Color, "colour", ReadColor, Color)
#undef ENGINE_SIMPLE_FIELD

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "enum"; }
    static bool Read(const Json& j, E& out, FieldContext&, std::string& err) {
        if (fieldio::IsString(j)) {
            std::string s = fieldio::AsString(j);
            // Names must match exactly, including case. With the table {"low", 0}, {"high", 2},
            // the text "high" gives 2.
            for (auto& [n, v] : EnumNames<E>::values)
                if (n == s) {
                    out = static_cast<E>(v);
                    return true;
                }
            err = "unknown enumeration value \"" + s + "\"";
            return false;
        }
        // A whole number is cast to the enum directly, so this path works without a registered
        // table.
        long long v = 0;
        if (!fieldio::ReadInt(j, v, err)) return false;
        out = static_cast<E>(v);
        return true;
    }
};

template <>
struct FieldTraits<ObjectRef> {
    static constexpr bool kHasRefs = true;
    static const char* Name() { return "object reference"; }
    static bool Read(const Json& j, ObjectRef& out, FieldContext& ctx, std::string& err) {
        std::string id;
        if (!fieldio::ReadRefId(j, id, err)) return false;
        // Cleared first, so null in the data, or a reference that cannot be resolved, leaves the
        // field empty.
        out = ObjectRef();
        // The callback keeps the field's address and runs once the file is built. Until then the
        // owner of the field must be neither moved nor destroyed.
        if (!id.empty()) ctx.DeferRef(id, [&out](Object* o) { out = ObjectRef(o); });
        return true;
    }
    // A reference to an object outside the cloned hierarchy comes back unchanged, so the clone
    // shares that target with the original.
    static void Remap(ObjectRef& r, const RefRemap& m) { r = ObjectRef(m.MapObject(r.get())); }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static const char* Name() { return "component reference"; }
    // Derived types match as well, so a reference to a base class can find any component built on
    // it. Being static, it converts to the plain function pointer FindComponentOf takes.
    static bool Matches(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
    static bool Read(const Json& j, Ref<T>& out, FieldContext& ctx, std::string& err) {
        std::string id;
        if (!fieldio::ReadRefId(j, id, err)) return false;
        out = Ref<T>();
        if (!id.empty())
            ctx.DeferRef(id, [&out](Object* o) {
                // The id names an object, and the field gets that object's first component of type
                // T, or null if it has none. As with ObjectRef, the field must stay at its address
                // until this runs.
                out = Ref<T>(dynamic_cast<T*>(fieldio::FindComponentOf(o, &Matches)));
            });
        return true;
    }
    static void Remap(Ref<T>& r, const RefRemap& m) {
        r = Ref<T>(dynamic_cast<T*>(m.MapComponent(r.get())));
    }
};

template <>
struct FieldTraits<TemplateRef> {
    // A template is shared data outside the cloned hierarchy, so a clone keeps the same pointer
    // and needs no remapping.
    static constexpr bool kHasRefs = false;
    static const char* Name() { return "template"; }
    static bool Read(const Json& j, TemplateRef& out, FieldContext& ctx, std::string& err) {
        std::string name;
        if (!fieldio::ReadString(j, name, err)) return false;
        out.name = name;
        // Looked up at once, not deferred, because a template does not depend on the objects of
        // the file being built. An empty name means no template and counts as success.
        out.tmpl = name.empty() ? nullptr : ctx.FindTemplate(name, err);
        return name.empty() || out.tmpl != nullptr;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Taken from the element type, so a vector of vectors of references is still seen as holding
    // references.
    static constexpr bool kHasRefs = FieldTraits<T>::kHasRefs;
    static const char* Name() { return "array"; }
    static bool Read(const Json& j, std::vector<T>& out, FieldContext& ctx, std::string& err) {
        if (!fieldio::IsArray(j)) {
            err = "expected an array";
            return false;
        }
        size_t n = fieldio::ArraySize(j);
        out.clear();
        out.resize(n);  // sized before deferring refs: their targets must not move
        for (size_t i = 0; i < n; ++i) {
            if (!FieldTraits<T>::Read(fieldio::ArrayAt(j, i), out[i], ctx, err)) {
                // Each level of nesting puts its index in front, so a bad number in the first
                // place of the third inner array reads "[2]: [0]: expected a number". Elements
                // before the bad one stay filled in.
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        return true;
    }
    static void Remap(std::vector<T>& v, const RefRemap& m) {
        // Element types without references have no Remap, so the loop must be dropped at compile
        // time for them.
        if constexpr (FieldTraits<T>::kHasRefs)
            for (auto& e : v) FieldTraits<T>::Remap(e, m);
    }
};

}  // namespace engine
