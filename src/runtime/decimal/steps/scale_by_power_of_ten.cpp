#include "runtime/decimal/steps/scale_by_power_of_ten.h"

#include <array>

#include "runtime/decimal/steps/powers_of_ten.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"

namespace umova::decimal {

using real6::LoadBits;
using real6::StoreBits;

namespace {

// 10^count for 0 <= count <= 38 as the conversions build it: the table's 10^(4k), multiplied
// by ten (count mod 4) times with a rounding at each step. Worked out once, when compiling.
constexpr std::array<Real6, LargestTenPower + 1> BuildTenPowers() {
  std::array<Real6, LargestTenPower + 1> powers{};
  for (int count = 0; count <= LargestTenPower; ++count) {
    Real6 power = PowersOfTen[static_cast<unsigned>(count / 4)];
    for (int i = 0; i < count % 4; ++i) power = TimesTen(power).value;  // never overflows
    powers[static_cast<unsigned>(count)] = power;
  }
  return powers;
}

constexpr std::array<Real6, LargestTenPower + 1> TenPowers = BuildTenPowers();

}  // namespace

Real6 TenToThe(int count) { return TenPowers[static_cast<unsigned>(count)]; }

std::uint64_t ScaleBits(std::uint64_t bits, int n) {
  if (n < -LargestTenPower || n > LargestTenPower) return NoValue;
  // v × 1.0 is v itself; a zero comes out as six zero bytes, as from the multiplication.
  if (n == 0) return (bits & 0xFF) == 0 ? 0 : bits;
  // The reporting forms' own steps, on bits.
  real6::ResultBits r = n > 0 ? real6::MulBits(bits, LoadBits(TenPowers[static_cast<unsigned>(n)]))
                              : real6::DivBits(bits, LoadBits(TenPowers[static_cast<unsigned>(-n)]));
  return real6::Overflowed(r) ? NoValue : real6::ValueOf(r);
}

ScaledReal ScaleByPowerOfTen(Real6 v, int n) {
  std::uint64_t bits = decimal::ScaleBits(LoadBits(v), n);
  if (bits == NoValue) return ScaledReal{Real6{}, true};
  return ScaledReal{StoreBits(bits), false};
}

}  // namespace umova::decimal
