// The square root's two forms over SqrtBits (steps/functions.h): the reporting form, which
// hands back a negative argument as an indication, and the stopping form, which stops with
// 207 there. The stop is their only difference.
#pragma once

#include "runtime/real6/real6.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/functions.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/stops.h"

namespace umova::real6 {

// What the reporting form of the square root hands back: the root, and whether the argument
// was negative (the root is then zero). A zero is never negative, whatever its sign bit holds.
struct Real6SqrtReported {
  Real6 value;
  bool negative;
};

UMOVA_ALWAYS_INLINE Real6SqrtReported Real6SqrtReporting(Real6 a) {
  if (!a.IsZero() && a.IsNegative()) return Real6SqrtReported{real6::Zero, true};
  return Real6SqrtReported{real6::StoreBits(real6::SqrtBits(real6::LoadBits(a))), false};
}

UMOVA_ALWAYS_INLINE Real6 Real6Sqrt(Real6 a) {
  Real6SqrtReported r = Real6SqrtReporting(a);
  if (r.negative) [[unlikely]] real6::StopForRange();
  return r.value;
}

}  // namespace umova::real6
