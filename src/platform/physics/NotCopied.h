#pragma once
// Wraps engine state that a cloned component must not share: a copy starts fresh.
namespace engine {

template <class T>
struct NotCopied {
    T v;
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    T* operator->() { return &v; }
    const T* operator->() const { return &v; }
};

}  // namespace engine
