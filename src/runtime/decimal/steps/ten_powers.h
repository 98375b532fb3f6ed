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

}  // namespace umova::decimal
