// Scaling by a power of ten, as the decimal conversions do it.
#pragma once

#include <cstdint>

#include "runtime/decimal/steps/ten_powers.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"
#include "runtime/real6/real6.h"

namespace umova::decimal {

using real6::Real6;

struct ScaledReal {
  Real6 value;  // unspecified when failed
  bool failed;
};

// v × 10^n for n >= 0, v ÷ 10^n for n < 0, in the reporting forms. 10^|n| is
// PowersOfTen[|n| div 4] multiplied by ten (|n| mod 4) times, rounding at each step, so it is
// not always the nearest six-byte value of the power. Fails when |n| > 38 or when the product
// or quotient overflows; a result below the smallest six-byte real is zero and no failure.
ScaledReal ScaleByPowerOfTen(Real6 v, int n);

// 10^count (0 <= count <= 38) exactly as ScaleByPowerOfTen builds it.
Real6 TenToThe(int count);

// ScaleBits on a value other than zero given by its exponent byte (1 ... 255), its sign and
// its 40-bit significand, the leading 1 included, for n within -LargestTenPower ...
// LargestTenPower: the form in which the reading of a number leaves its digits, so that they
// need not be packed first.
inline std::uint64_t ScaleSignificand(int exponent, std::uint64_t sign, std::uint64_t m, int n) {
  const TenScaler& s = TenScalers[static_cast<unsigned>(n + LargestTenPower)];
  real6::Wide low = static_cast<real6::Wide>(m) * s.low;
  std::uint64_t work = (m * s.high + static_cast<std::uint64_t>(low >> 64)) >> 16;
  int shift = work < real6::WorkTop ? 1 : 0;
  real6::Unpacked r =
      real6::Rounded(exponent + s.exponent - shift, sign, (work << shift) + real6::HalfUnit);
  real6::ResultBits result = real6::ToResultBits(r);
  return real6::Overflowed(result) ? NoValue : result;
}

// ScaleByPowerOfTen on the bits of a value (real6::LoadBits); NoValue (times_ten.h) when it
// fails. One way for every n, without a branch on its sign (TenScalers).
inline std::uint64_t ScaleBits(std::uint64_t bits, int n) {
  if (n < -LargestTenPower || n > LargestTenPower) return NoValue;
  if ((bits & 0xFF) == 0) return 0;  // zero, as six zero bytes
  std::uint64_t m = (bits >> 8 & FractionMask) | real6::SignificandTop;
  return ScaleSignificand(static_cast<int>(bits & 0xFF), bits & real6::SignBit, m, n);
}

}  // namespace umova::decimal

