// Conversions between reals and 32-bit signed integers.
//
// Method: from an integer, the highest set bit of |n| gives the exponent and the bits below it
// the fraction, exactly. To an integer, the significand is shifted right to the binary point,
// after adding half of the unit at that point when rounding.
#include <cstdint>

#include "runtime/real6/integer_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

using namespace real6;

Real6 Real6FromLongint(std::int32_t n) { return StoreBits(FromLongintBits(n)); }

Real6IntegerReported Real6TruncReporting(Real6 a) {
  IntegerResult r = ToIntegerBits(LoadBits(a), false);
  return Real6IntegerReported{r.value, r.outOfRange};
}

Real6IntegerReported Real6RoundReporting(Real6 a) {
  IntegerResult r = ToIntegerBits(LoadBits(a), true);
  return Real6IntegerReported{r.value, r.outOfRange};
}

[[gnu::noinline]] std::int32_t Real6Trunc(Real6 a) {
  IntegerResult r = ToIntegerBits(LoadBits(a), false);
  if (r.outOfRange) RunTimeStop(RangeStop, UMOVA_CALLER_PLACE());
  return r.value;
}

[[gnu::noinline]] std::int32_t Real6Round(Real6 a) {
  IntegerResult r = ToIntegerBits(LoadBits(a), true);
  if (r.outOfRange) RunTimeStop(RangeStop, UMOVA_CALLER_PLACE());
  return r.value;
}
