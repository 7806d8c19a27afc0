#pragma once
// The single argument of a named message, timed call, button binding or
// animation event.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Handle.h"
#include "Math.h"

namespace engine {

class Value {
public:
    using List = std::vector<Value>;
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color,
                                 ObjectRef, std::shared_ptr<const List>>;

    Value() = default;
    // Any argument type converts, so calls read as Op("SetSpeed", 2.5f).
    // NOLINTBEGIN(google-explicit-constructor)
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(ObjectRef v) : v_(v) {}
    Value(const Object* o) : v_(ObjectRef(o)) {}
    Value(List list) : v_(std::make_shared<const List>(std::move(list))) {}
    // NOLINTEND(google-explicit-constructor)

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(v_); }

    // Lenient reads: numbers convert between int, float and bool; anything
    // else missing gives the default.
    bool AsBool(bool def = false) const;
    int AsInt(int def = 0) const;
    float AsFloat(float def = 0) const;
    std::string AsString() const;
    Vec2 AsVec2() const;
    Vec3 AsVec3() const;
    Color AsColor() const;
    Object* AsObject() const;
    const List& AsList() const;  // empty when not a list
    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

}  // namespace engine
