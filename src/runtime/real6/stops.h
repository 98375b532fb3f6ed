// The stops of the inline stopping forms, one function per run-time error number.
//
// The arithmetic knows nothing of the program's end: whoever links the stopping forms into a
// program provides these functions (the end sequence, runtime/system); the reporting forms
// need none of them. Each reports as the place the code address just after its own call, which lies inside the
// code of the statement whose operation stops, since the stopping forms are inlined into it:
// the same place for the same statement on every run, another place for another statement.
// They are never inlined, so that each call site keeps its own return address. They are not
// declared [[noreturn]] either: calls that cannot return may be merged into one, which would
// give two statements of one function the same place. Nor are they declared cold, which would
// move their calls out of the calling function's code into a separate section.
#pragma once

#include "runtime/real6/real6.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6 {

[[gnu::noinline]] void StopForDivisionByZero();  // run-time error 200
[[gnu::noinline]] void StopForOverflow();        // run-time error 205
[[gnu::noinline]] void StopForRange();           // run-time error 207

// The value of a stopping form's result, or the stop with 205 when it overflowed. The stop
// does not come back; the zero after it keeps the overflow indication out of the bits that
// are stored, so that no step is spent on clearing it.
UMOVA_ALWAYS_INLINE Real6 ValueOrOverflowStop(ResultBits r) {
  if (Overflowed(r)) [[unlikely]] {
    StopForOverflow();
    return Zero;
  }
  return StoreBits(r);
}

}  // namespace umova::real6

