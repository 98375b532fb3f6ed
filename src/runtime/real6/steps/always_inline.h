// The mark of a step that must be inlined into its caller, in every build type: the arithmetic
// is a handful of short steps per operation, each cheaper than a call (doc/performance.md,
// "Every step inline"). GCC and clang both know this attribute.
#pragma once

namespace umova::real6 {

#define UMOVA_ALWAYS_INLINE [[gnu::always_inline]] inline

}  // namespace umova::real6
