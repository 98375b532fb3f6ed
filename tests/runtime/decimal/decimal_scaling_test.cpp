// Multiplication by ten and scaling by powers of ten.
#include <gtest/gtest.h>

#include <random>

#include "runtime/decimal/decimal_support.h"
#include "runtime/decimal/steps/powers_of_ten.h"
#include "runtime/decimal/steps/scale_by_power_of_ten.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_random.h"

namespace umova::decimal::test {

using namespace real6;

namespace {

const Real6 Ten = Real6FromLongint(10);

Real6 RandomNonNegative(std::mt19937_64& rng) {
  Real6 v;
  for (auto& b : v.bytes) b = static_cast<std::uint8_t>(rng());
  v.bytes[5] &= 0x7F;
  switch (rng() % 4) {
    case 0: v.bytes[1] = v.bytes[2] = v.bytes[3] = v.bytes[4] = 0xFF; v.bytes[5] = 0x7F; break;
    case 1: v.bytes[0] = static_cast<std::uint8_t>(250 + rng() % 6); break;  // near overflow
    default: break;
  }
  return v;
}

// The direct form must round exactly as the general multiplication by 10 does, and must
// overflow exactly where it overflows.
TEST(TimesTen, RoundsAndOverflowsAsMultiplicationByTen) {
  std::mt19937_64 rng(10);
  for (int i = 0; i < 1000000; ++i) {
    Real6 v = RandomNonNegative(rng);
    Real6Reported fast = TimesTen(v);
    Real6Reported general = Real6MulReporting(v, Ten);
    ASSERT_EQ(fast.overflow, general.overflow) << "TimesTen(FromHex(\"" << Hex(v) << "\"))";
    if (!fast.overflow) {
      ASSERT_EQ(Hex(fast.value), Hex(general.value)) << "TimesTen(FromHex(\"" << Hex(v) << "\"))";
    }
  }
}

TEST(TimesTen, EdgeValues) {
  // Zero stays zero, also with garbage in its other bytes.
  EXPECT_EQ(Hex(TimesTen(FromHex("00 12 34 56 78 7F")).value), "00 00 00 00 00 00");
  EXPECT_FALSE(TimesTen(Real6{}).overflow);
  EXPECT_EQ(Hex(TimesTen(FromHex("81 00 00 00 00 00")).value), "84 00 00 00 00 20");  // 10
  // 2 - 2^-39 times ten lies 0.625 units below 20 and rounds to the value below it.
  EXPECT_EQ(Hex(TimesTen(FromHex("81 FF FF FF FF 7F")).value), "85 FF FF FF FF 1F");
  // 1.25 × 2^-128 × 10 is exact.
  EXPECT_EQ(Hex(TimesTen(FromHex("01 00 00 00 00 20")).value), "04 00 00 00 00 48");
  // 2^123 × 10 fits, 2^124 × 10 does not; nor does the largest value.
  EXPECT_FALSE(TimesTen(FromHex("FC 00 00 00 00 00")).overflow);
  EXPECT_TRUE(TimesTen(FromHex("FD 00 00 00 00 00")).overflow);
  EXPECT_TRUE(TimesTen(FromHex("FF FF FF FF FF 7F")).overflow);
}

TEST(ScaleByPowerOfTen, PowersAreBuiltFromTheTableWithARoundingAtEachStep) {
  const Real6 one = Real6FromLongint(1);
  // 10^7 is 10^4 × 10 × 10 × 10 and 10^38 is 10^36 × 10 × 10, each product the general
  // multiplication's.
  for (int count = 0; count <= 38; ++count) {
    Real6 power = PowersOfTen[static_cast<unsigned>(count / 4)];
    for (int i = 0; i < count % 4; ++i) power = Real6MulReporting(power, Ten).value;
    EXPECT_EQ(Hex(TenToThe(count)), Hex(power)) << count;
    EXPECT_EQ(Hex(ScaleByPowerOfTen(one, count).value), Hex(power)) << count;
  }
  EXPECT_EQ(Hex(ScaleByPowerOfTen(one, 20).value), Hex(PowersOfTen[5]));
  EXPECT_EQ(Hex(ScaleByPowerOfTen(one, 0).value), Hex(one));
  EXPECT_EQ(Hex(ScaleByPowerOfTen(Real6FromLongint(1000), -3).value), Hex(one));
  // The exact entries are the integers they stand for.
  EXPECT_EQ(Hex(PowersOfTen[2]), Hex(Real6FromLongint(100000000)));
  EXPECT_EQ(Hex(PowersOfTen[4]), Hex(Real6MulReporting(PowersOfTen[2], PowersOfTen[2]).value));
}

TEST(ScaleByPowerOfTen, FailsOutsideItsRangeAndOnOverflowOnly) {
  const Real6 one = Real6FromLongint(1);
  EXPECT_TRUE(ScaleByPowerOfTen(one, 39).failed);
  EXPECT_TRUE(ScaleByPowerOfTen(one, -39).failed);
  EXPECT_TRUE(ScaleByPowerOfTen(Real6{}, 39).failed);  // the range is checked first
  EXPECT_FALSE(ScaleByPowerOfTen(one, -38).failed);
  EXPECT_TRUE(ScaleByPowerOfTen(Real6FromLongint(2), 38).failed);  // 2 × 10^38 overflows
  EXPECT_FALSE(ScaleByPowerOfTen(Real6FromLongint(1), 38).failed);
  // Too small is zero, not a failure.
  ScaledReal tiny = ScaleByPowerOfTen(FromHex("01 00 00 00 00 00"), -38);
  EXPECT_FALSE(tiny.failed);
  EXPECT_EQ(Hex(tiny.value), "00 00 00 00 00 00");
  // The sign passes through.
  EXPECT_EQ(Hex(ScaleByPowerOfTen(Real6FromLongint(-5), 1).value), Hex(Real6FromLongint(-50)));
}

// Every power, as a factor and as a divisor, on values of every kind, either sign, zeros with
// other bytes, the extremes: each scaling is the model's product or quotient by the power, and
// fails exactly where that overflows.
TEST(ScaleByPowerOfTen, EveryPowerIsTheModelsProductOrQuotient) {
  real6::test::RandomReals random(20260106);
  for (int n = -LargestTenPower; n <= LargestTenPower; ++n) {
    Real6 power = TenToThe(n < 0 ? -n : n);
    for (int i = 0; i < 4000; ++i) {
      Real6 v = random.Any();
      real6_model::Outcome model = n >= 0 ? real6_model::Mul(v, power) : real6_model::Div(v, power);
      ScaledReal scaled = ScaleByPowerOfTen(v, n);
      ASSERT_EQ(scaled.failed, model.stop != 0) << "ScaleByPowerOfTen(FromHex(\"" << Hex(v) << "\"), " << n << ")";
      if (!scaled.failed) {
        ASSERT_EQ(Hex(scaled.value), Hex(model.value))
            << "ScaleByPowerOfTen(FromHex(\"" << Hex(v) << "\"), " << n << ")";
      }
    }
  }
}

}  // namespace

}  // namespace umova::decimal::test
