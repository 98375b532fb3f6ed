// The powers of ten 10^0 ... 10^38 as every decimal scaling uses them, as factors and as
// divisors, worked out once, when compiling.
#pragma once

#include <array>
#include <cstddef>

#include "runtime/decimal/steps/powers_of_ten.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"

namespace umova::decimal {

// The largest |n| that a scaling by 10^n accepts.
inline constexpr int LargestTenPower = 38;

// 10^count as the conversions build it: the table's 10^(4k), multiplied by ten (count mod 4)
// times with a rounding at each step, so not always the nearest six-byte value of the power.
inline constexpr std::array<Real6, LargestTenPower + 1> TenPowers = [] {
  std::array<Real6, LargestTenPower + 1> powers{};
  for (int count = 0; count <= LargestTenPower; ++count) {
    Real6 power = PowersOfTen[static_cast<unsigned>(count / 4)];
    for (int i = 0; i < count % 4; ++i) power = TimesTen(power).value;  // never overflows
    powers[static_cast<unsigned>(count)] = power;
  }
  return powers;
}();

// The same powers as divisors known in advance: a division by one is a multiplication by the
// reciprocal of its significand, which gives the division's own quotient for every dividend
// (real6::DivByConstant).
inline constexpr std::array<real6::ConstantDivisor, LargestTenPower + 1> TenDivisors = [] {
  std::array<real6::ConstantDivisor, LargestTenPower + 1> divisors{};
  for (std::size_t count = 0; count < divisors.size(); ++count) {
    divisors[count] = real6::DivisorOf(real6::Unpack(real6::LoadBits(TenPowers[count])));
  }
  return divisors;
}();

// v × 10^n, as the product (n >= 0) or the quotient (n < 0) of the reporting forms gives it,
// in one form for both: the significand M times a constant C below 2^88, whose bits from 80 on
// are the work value before its normalising shift.
// - A product by a power with significand P: C = P × 2^48, so that those bits are M × P / 2^32,
//   the top bits of the exact product, as the multiplication takes them.
// - A quotient by a power with significand D: C = ceil(2^127 / D), so that those bits are
//   M × 2^47 / D cut to an integer, exactly: C exceeds 2^127 / D by less than 1, which moves
//   M × C / 2^80 by less than M / 2^80 < 2^-40, while the fraction of M × 2^47 / D is a
//   multiple of 1 / D > 2^-40 below 1. That quotient is the division's 42-bit quotient with
//   six bits more, below its rounding bit, which is all that the rounding looks at there.
// Either way the value normalised by at most one shift, with the exponent byte that the
// operation gives, is rounded by real6::Rounded.
struct TenScaler {
  std::uint64_t high;  // C, its high and low 64 bits
  std::uint64_t low;
  int exponent;  // added to the value's exponent byte, one less after a normalising shift
};

inline constexpr std::array<TenScaler, 2 * LargestTenPower + 1> TenScalers = [] {
  std::array<TenScaler, 2 * LargestTenPower + 1> scalers{};
  for (int n = -LargestTenPower; n <= LargestTenPower; ++n) {
    real6::Unpacked power = real6::Unpack(real6::LoadBits(TenPowers[static_cast<unsigned>(n < 0 ? -n : n)]));
    std::uint64_t significand = power.work >> 8;
    TenScaler& s = scalers[static_cast<unsigned>(n + LargestTenPower)];
    if (n >= 0) {
      s = TenScaler{significand >> 16, significand << 48, power.exponent - 128};
    } else {
      real6::Wide c = ((real6::Wide{1} << 127) + significand - 1) / significand;
      s = TenScaler{static_cast<std::uint64_t>(c >> 64), static_cast<std::uint64_t>(c),
                    129 - power.exponent};
    }
  }
  return scalers;
}();

}  // namespace umova::decimal
