/*
 * Reads a variant leniently: each reader tries its own type first, then related ones, and
 * otherwise returns a default or empty value. The reference constructors at the end store an id
 * instead of a pointer, so the target is looked up at each read.
 */
#include "Value.h"

#include "Object.h"

namespace engine {

namespace {
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

bool Value::AsBool(bool def) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* f = std::get_if<float>(&v_)) return *f != 0;
    return def;
}
// Floats lose their fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
int Value::AsInt(int def) const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return def;
}
float Value::AsFloat(float def) const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
    return def;
}
// Floats are written with six decimals, so 1.5 reads "1.500000". Bools and vectors give an empty
// string.
std::string Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* i = std::get_if<int>(&v_)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v_)) return std::to_string(*f);
    return {};
}
Vec2 Value::AsVec2() const {
    if (auto* v = std::get_if<Vec2>(&v_)) return *v;
    if (auto* v = std::get_if<Vec3>(&v_)) return v->xy();
    return {};
}
Vec3 Value::AsVec3() const {
    if (auto* v = std::get_if<Vec3>(&v_)) return *v;
    if (auto* v = std::get_if<Vec2>(&v_)) return Vec3(*v);
    return {};
}
Color Value::AsColor() const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return {};
}
Object* Value::AsObject() const {
    if (auto* o = std::get_if<ObjectRef>(&v_)) return o->get();
    return nullptr;
}
// The shared empty list lets this return a reference when there is none. A real list's reference
// must not outlive the value holding it.
const Value::List& Value::AsList() const {
    static const List empty;
    if (auto* l = std::get_if<std::shared_ptr<const List>>(&v_)) return **l;
    return empty;
}

ObjectRef::ObjectRef(const Object* o) {
    if (o) id_ = o->id();
}
ComponentRefBase::ComponentRefBase(const Component* c) {
    if (c) id_ = c->id();
}

}  // namespace engine
