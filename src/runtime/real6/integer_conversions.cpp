// Conversions between reals and 32-bit signed integers.
//
// Method: from an integer, the highest set bit of |n| gives the exponent and the bits below it
// the fraction, exactly. To an integer, the significand is shifted right to the binary point,
// after adding half of the unit at that point when rounding.
#include <cstdint>

#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

namespace {

using namespace real6;

inline constexpr int LargestIntegerExponent = 160;  // above it |a| >= 2^32

// |a| cut to an integer, after adding 1/2 when `roundHalf`; a has 1 <= E <= 160.
std::uint64_t IntegerMagnitude(Unpacked a, bool roundHalf) {
  if (a.exponent < 128) return 0;  // |a| < 1/2
  int shift = 168 - a.exponent;    // 8 ... 40 bits below the binary point
  std::uint64_t half = roundHalf ? std::uint64_t{1} << (shift - 1) : 0;
  return (a.significand + half) >> shift;
}

Real6IntegerReported ToInteger(Real6 a, bool roundHalf) {
  if (a.IsZero()) return Real6IntegerReported{0, false};
  Unpacked u = Unpack(a);
  if (u.exponent > LargestIntegerExponent) return Real6IntegerReported{0, true};
  std::uint64_t magnitude = IntegerMagnitude(u, roundHalf);
  std::uint64_t limit = u.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return Real6IntegerReported{0, true};
  auto signedMagnitude = static_cast<std::int64_t>(magnitude);
  return Real6IntegerReported{static_cast<std::int32_t>(u.negative ? -signedMagnitude
                                                                   : signedMagnitude),
                              false};
}

}  // namespace

Real6 Real6FromLongint(std::int32_t n) {
  if (n == 0) return Zero;
  std::int64_t wide = n;
  auto magnitude = static_cast<std::uint64_t>(wide < 0 ? -wide : wide);
  int top = HighestBit(magnitude);
  return Pack(129 + top, n < 0, magnitude << (39 - top));
}

Real6IntegerReported Real6TruncReporting(Real6 a) { return ToInteger(a, false); }

Real6IntegerReported Real6RoundReporting(Real6 a) { return ToInteger(a, true); }

[[gnu::noinline]] std::int32_t Real6Trunc(Real6 a) {
  Real6IntegerReported r = ToInteger(a, false);
  if (r.outOfRange) RunTimeStop(RangeStop, UMOVA_CALLER_PLACE());
  return r.value;
}

[[gnu::noinline]] std::int32_t Real6Round(Real6 a) {
  Real6IntegerReported r = ToInteger(a, true);
  if (r.outOfRange) RunTimeStop(RangeStop, UMOVA_CALLER_PLACE());
  return r.value;
}
