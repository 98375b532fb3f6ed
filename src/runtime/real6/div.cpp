// Division.
//
// Method: the 42-bit integer quotient of M(a) * 2^41 by M(b); its top 40 bits are the
// significand and the bit below them is added in as the rounding bit. The remainder is not
// looked at: the quotient bit alone decides, which is exact rounding because a quotient of
// two 40-bit significands never lies exactly half-way.
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

namespace {

using namespace real6;

// The integer quotient of (high * 2^64 + low) by divisor; high < divisor, so it fits 64 bits.
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__)
  std::uint64_t quotient;
  std::uint64_t remainder;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
  return quotient;
#else
  return static_cast<std::uint64_t>((static_cast<Wide>(high) << 64 | low) / divisor);
#endif
}

}  // namespace

Real6Reported Real6DivReporting(Real6 a, Real6 b) {
  if (b.IsZero()) return Real6Reported{Zero, true};  // not to be asked; reported, not divided
  if (a.IsZero()) return Real6Reported{Zero, false};
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  // M(a) * 2^41 = (M(a) >> 23) * 2^64 + (M(a) << 41 mod 2^64); 2^40 < quotient < 2^42.
  std::uint64_t quotient = DivideWide(x.significand >> 23, x.significand << 41, y.significand);
  int wide = static_cast<int>(quotient >> 41);  // 1 when the integer bit is bit 41
  std::uint64_t significand = quotient >> (1 + wide);
  std::uint64_t roundingBit = (quotient >> wide) & 1;
  int exponent = x.exponent - y.exponent + 128 + wide;

  significand += roundingBit;
  int carry = static_cast<int>(significand >> 40);  // 2^40 becomes 2^39
  return FinishSignificand(exponent + carry, x.negative != y.negative, significand >> carry);
}

[[gnu::noinline]] Real6 Real6Div(Real6 a, Real6 b) {
  if (b.IsZero()) RunTimeStop(DivisionByZeroStop, UMOVA_CALLER_PLACE());
  Real6Reported r = Real6DivReporting(a, b);
  if (r.overflow) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return r.value;
}
