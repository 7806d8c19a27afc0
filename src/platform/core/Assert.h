#pragma once
// Contract checks for misuse of the engine that would otherwise be silent
// (or undefined): on in debug builds (dev and the sanitizer builds), gone in
// release. A broken check prints the file, line, the condition and what was
// broken, then stops the program.
//
//   ENGINE_ASSERT(obj != nullptr, "dereferenced an ObjectRef to a destroyed object");
//
// EngineFatal stops in every build; it is for errors that corrupt state if
// the program went on (a component name registered twice).

#if !defined(ENGINE_ASSERTS)
#if defined(NDEBUG)
#define ENGINE_ASSERTS 0
#else
#define ENGINE_ASSERTS 1
#endif
#endif

namespace engine {
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* what);
[[noreturn]] void EngineFatal(const char* file, int line, const char* what);
}  // namespace engine

#if ENGINE_ASSERTS
#define ENGINE_ASSERT(cond, what) \
    ((cond) ? static_cast<void>(0) : ::engine::AssertFailed(__FILE__, __LINE__, #cond, what))
#else
#define ENGINE_ASSERT(cond, what) static_cast<void>(0)
#endif
