/*
 * Forwards colour reads, writes and preparation to callbacks kept in one shared set. Install
 * replaces all three together and Uninstall empties them; a call whose callback is empty does
 * nothing.
 */
#include "AnimColorAccess.h"

namespace engine {

namespace {
struct Hooks {
    AnimColorAccess::Getter get;
    AnimColorAccess::Setter set;
    AnimColorAccess::Preparer prepare;
};
// A function-local static is built on first use, so Install also works during another file's
// static initialisation.
Hooks& H() {
    static Hooks h;
    return h;
}
}  // namespace

void AnimColorAccess::Install(Getter get, Setter set, Preparer prepare) {
    H().get = std::move(get);
    H().set = std::move(set);
    H().prepare = std::move(prepare);
}

void AnimColorAccess::Uninstall() { H() = Hooks{}; }

// The setter alone decides: a getter installed without one doesn't count.
bool AnimColorAccess::installed() { return static_cast<bool>(H().set); }

bool AnimColorAccess::Get(Object& o, const std::string& property, Color& out) {
    return H().get && H().get(o, property, out);
}

void AnimColorAccess::Set(Object& o, const std::string& property, const Color& value) {
    if (H().set) H().set(o, property, value);
}

void AnimColorAccess::Prepare(Object& o, const std::string& property) {
    if (H().prepare) H().prepare(o, property);
}

}  // namespace engine
