// The mark of a step that must be inlined into its caller, in every build type.
//
// The arithmetic is a handful of short steps per operation. Left to its own judgement at -O2,
// the compiler keeps some of them out of line, and every such call costs more than the step
// itself; a chain of operations then runs at half the speed it has at -O3. GCC and clang both
// know this attribute.
#pragma once

namespace umova::real6 {

#define UMOVA_ALWAYS_INLINE [[gnu::always_inline]] inline

}  // namespace umova::real6
