// Division: the steps on values in their integer form (see steps/parts.h) and the forms of
// Real6Div (see operations.h).
//
// Method: the 42-bit integer quotient of M(a) * 2^41 by M(b); its top 40 bits are the
// significand and the bit below them is added in as the rounding bit. The remainder is not
// looked at: the quotient bit alone decides, which is exact rounding because a quotient of
// two 40-bit significands never lies exactly half-way.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/stops.h"

namespace umova::real6 {

// The integer quotient of (high * 2^64 + low) by divisor; high < divisor, so it fits 64 bits.
UMOVA_ALWAYS_INLINE std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low,
                                              std::uint64_t divisor) {
#if defined(__x86_64__)
  std::uint64_t quotient;
  std::uint64_t remainder;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
  return quotient;
#else
  return static_cast<std::uint64_t>((static_cast<Wide>(high) << 64 | low) / divisor);
#endif
}

// The result from Q, the integer quotient of M(a) * 2^41 by M(b) (2^40 < Q < 2^42), for
// E(a) - E(b) = `exponentDifference`. The 41 bits from Q's top bit down are a normalised work
// value whose guard byte holds the bit below the significand, the rounding bit, as 80h or 0:
// with the half unit added, 80h carries into the significand and 0 does not, which is adding
// the rounding bit to the significand (2^40 becoming 2^39 and the exponent one more).
UMOVA_ALWAYS_INLINE Unpacked FromQuotient(int exponentDifference, std::uint64_t sign,
                                          std::uint64_t quotient) {
  int wide = static_cast<int>(quotient >> 41);  // 1 when the integer bit is bit 41
  std::uint64_t work = (quotient >> wide) << 7;
  return Rounded(exponentDifference + 128 + wide, sign, work + HalfUnit);
}

// a / b: a zero dividend gives zero; otherwise the 42-bit quotient of M(a) * 2^41 by M(b),
// whose top 40 bits are the significand and the next bit the rounding bit. A zero divisor,
// which is not to be given, is reported as an overflow.
UMOVA_ALWAYS_INLINE Unpacked DivUnpacked(Unpacked x, Unpacked y) {
  if (IsZero(y)) return Unpacked{OverflowExponent, 0, 0};
  if (IsZero(x)) return UnpackedZero;
  // M(a) * 2^41 / M(b) is the same with both work values in place of the significands:
  // W(a) * 2^41 = (W(a) >> 23) * 2^64 + (W(a) << 41 mod 2^64); 2^40 < quotient < 2^42.
  std::uint64_t quotient = DivideWide(x.work >> 23, x.work << 41, y.work);
  return FromQuotient(x.exponent - y.exponent, x.sign ^ y.sign, quotient);
}

// A divisor known in advance, with the reciprocal R = ceil(2^121 / M) of its significand M
// (2^39 <= M < 2^40, so 2^81 < R <= 2^82), held as its high and low 64 bits.
struct ConstantDivisor {
  Unpacked value;
  std::uint64_t reciprocalHigh;  // below 2^18, or 2^18 itself for a power of two
  std::uint64_t reciprocalLow;
};

// Worked out when compiling.
constexpr ConstantDivisor DivisorOf(Unpacked value) {
  Wide significand = value.work >> 8;
  Wide reciprocal = ((Wide{1} << 121) + significand - 1) / significand;
  return ConstantDivisor{value, static_cast<std::uint64_t>(reciprocal >> 64),
                         static_cast<std::uint64_t>(reciprocal)};
}

// x / d, by the steps of DivUnpacked, the integer quotient Q = floor(M(x) * 2^41 / M(d))
// found as floor(M(x) * R / 2^80), exactly. M(x) * R / 2^80 is M(x) * 2^41 / M(d) plus
// M(x) * (R - 2^121 / M(d)) / 2^80, which is less than 2^40 / 2^80 = 2^-40; the quotient's
// fractional part is a multiple of 1 / M(d) below 1, so at most 1 - 1 / M(d), and 1 / M(d)
// is more than 2^-40: adding less than that does not reach the next integer.
UMOVA_ALWAYS_INLINE Unpacked DivByConstant(Unpacked x, const ConstantDivisor& d) {
  if (IsZero(x)) return UnpackedZero;
  std::uint64_t significand = x.work >> 8;
  Wide low = static_cast<Wide>(significand) * d.reciprocalLow;
  std::uint64_t high = significand * d.reciprocalHigh;
  std::uint64_t quotient = (high + static_cast<std::uint64_t>(low >> 64)) >> 16;
  return FromQuotient(x.exponent - d.value.exponent, x.sign ^ d.value.sign, quotient);
}

// The quotient of two values given as their bits (LoadBits).
UMOVA_ALWAYS_INLINE ResultBits DivBits(std::uint64_t a, std::uint64_t b) {
  return ToResultBits(DivUnpacked(Unpack(a), Unpack(b)));
}

UMOVA_ALWAYS_INLINE Real6Reported Real6DivReporting(Real6 a, Real6 b) {
  return real6::ToReported(real6::DivBits(real6::LoadBits(a), real6::LoadBits(b)));
}

// The zero divisor is looked for first, so 0 / 0 stops with 200 too.
UMOVA_ALWAYS_INLINE Real6 Real6Div(Real6 a, Real6 b) {
  std::uint64_t divisor = real6::LoadBits(b);
  if (real6::ExponentOf(divisor) == 0) [[unlikely]] real6::StopForDivisionByZero();
  real6::ResultBits r = real6::DivBits(real6::LoadBits(a), divisor);
  return real6::ValueOrOverflowStop(r);
}

}  // namespace umova::real6
