// Integer part and fractional part.
//
// Method: the integer part clears the fraction bits that lie below the binary point (the
// exponent byte and the sign stay); the fractional part is a minus its integer part, one
// reporting-form subtraction.
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"

namespace {

inline constexpr int FirstWholeExponent = 0xA8;  // from here on |a| >= 2^39 has no fraction
inline constexpr int OneExponent = 0x81;         // below it |a| < 1

}  // namespace

Real6 Real6Int(Real6 a) {
  int exponent = a.Exponent();
  if (exponent >= FirstWholeExponent) return a;
  if (exponent < OneExponent) return real6::Zero;
  int belowPoint = 168 - exponent;  // 1 ... 39 fraction bits to clear
  std::uint64_t keep = ~(((std::uint64_t{1} << belowPoint) - 1) << 8);
  return real6::StoreBits(real6::LoadBits(a) & keep);
}

Real6 Real6Frac(Real6 a) { return Real6SubReporting(a, Real6Int(a)).value; }
