// Checks of what the code takes for granted without testing it, such as a clamp that changes
// nothing. They are on in a build without NDEBUG (Debug) and in the sanitizer and fuzzing
// builds, which define UMOVA_CHECKS; a failed check names itself on standard error and aborts.
// Elsewhere a check is not compiled at all: its condition is not evaluated and the code is
// what it would be without it.
#pragma once

#if !defined(NDEBUG) || defined(UMOVA_CHECKS)

#include <cstdio>
#include <cstdlib>

namespace umova::real6 {

[[noreturn]] inline void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace umova::real6

#define UMOVA_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::umova::real6::CheckFailed(#condition, __FILE__, __LINE__))

#else

#define UMOVA_CHECK(condition) static_cast<void>(0)

#endif
