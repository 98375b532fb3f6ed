// Ten times m is (m + m/4) × 8: the sum is exact with a few extra low bits, so the product
// needs no wide multiplication, only the work value's one rounding.
#include "runtime/real6/times_ten.h"

#include "runtime/real6/real6_parts.h"

using namespace real6;

Real6Reported TimesTen(Real6 v) {
  if (v.IsZero()) return Real6Reported{Zero, false};
  Unpacked u = Unpack(v);
  // m + m/4 with 8 extra low bits below the 40-bit significand: a work value of 48 or 49 bits.
  std::uint64_t work = (u.significand << 8) + (u.significand << 6);
  int exponent = u.exponent + 3;
  if (work >= WorkLimit) {
    // m × 320 has six low zero bits, so this shift loses nothing.
    work >>= 1;
    exponent += 1;
  }
  return RoundWorkValue(exponent, false, work);
}
