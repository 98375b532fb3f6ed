// Scaling by a power of ten, as the decimal conversions do it.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"

namespace umova::decimal {

using real6::Real6;

struct ScaledReal {
  Real6 value;  // unspecified when failed
  bool failed;
};

// The largest |n| that ScaleByPowerOfTen accepts.
inline constexpr int LargestTenPower = 38;

// v × 10^n for n >= 0, v ÷ 10^n for n < 0, in the reporting forms. 10^|n| is
// PowersOfTen[|n| div 4] multiplied by ten (|n| mod 4) times, rounding at each step, so it is
// not always the nearest six-byte value of the power. Fails when |n| > 38 or when the product
// or quotient overflows; a result below the smallest six-byte real is zero and no failure.
ScaledReal ScaleByPowerOfTen(Real6 v, int n);

// 10^count (0 <= count <= 38) exactly as ScaleByPowerOfTen builds it.
Real6 TenToThe(int count);

// ScaleByPowerOfTen on the bits of a value (real6::LoadBits); NoValue (times_ten.h) when it
// fails.
std::uint64_t ScaleBits(std::uint64_t bits, int n);

}  // namespace umova::decimal

