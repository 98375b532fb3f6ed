// The digit string: twelve digits cut off from the scaled value, and the decimal exponent.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "runtime/decimal/decimal_model.h"
#include "runtime/decimal/decimal_support.h"
#include "runtime/decimal/steps/real_digits.h"
#include "runtime/real6/operations.h"

namespace umova::decimal::test {

using namespace real6;

namespace {

std::string Show(const DigitString& s) {
  std::string out;
  for (int i = 0; i < s.count; ++i) out += static_cast<char>('0' + s.digits[i]);
  return out + "e" + std::to_string(s.exponent);
}

TEST(RealDigits, DigitsComeFromTheRoundedScaledValue) {
  struct Case {
    Real6 value;
    const char* digits;
  };
  const Case cases[] = {
      {Real6{}, "000000000000e0"},
      {Real6FromLongint(2981), "298099999999e3"},
      {Real6DivReporting(Real6FromLongint(1), Real6FromLongint(3)).value, "333333333333e-1"},
      {Nearest(12345678901.5L), "123456789014e10"},
      {Nearest(0.001L), "999999999998e-4"},
      {Real6FromLongint(1), "100000000000e0"},
      {Real6FromLongint(-7), "700000000000e0"},  // the sign plays no part
      {FromHex("00 55 55 55 55 D5"), "000000000000e0"},  // a zero with garbage bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Show(RealDigits(c.value)), c.digits) << Hex(c.value);
}

// For every exponent byte, the smallest and largest significand bound all values of that
// exponent: the first digit is never 0 and the digits stand for the value (twelve digits cut
// off from a value with a few roundings in it: within a few parts in 10^11).
TEST(RealDigits, EveryExponentGivesALeadingDigitAndTheRightMagnitude) {
  for (int e = 1; e <= 255; ++e) {
    for (const char* field : {"00 00 00 00 00", "FF FF FF FF 7F", "00 00 00 00 40"}) {
      Real6 v = FromHex("00 " + std::string(field));
      v.bytes[0] = static_cast<std::uint8_t>(e);
      DigitString s = RealDigits(v);
      ASSERT_EQ(s.count, 12) << Hex(v);
      ASSERT_GE(s.digits[0], 1) << Hex(v);
      long double digits = 0;
      for (int i = 0; i < 12; ++i) digits = digits * 10 + s.digits[i];
      long double shown = digits * std::pow(10.0L, s.exponent - 11);
      ASSERT_NEAR(static_cast<double>(shown / Value(v)), 1.0, 3e-11) << Hex(v) << " " << Show(s);
      ASSERT_EQ(Show(s), decimal_model::Digits(v)) << Hex(v);
    }
  }
}

TEST(RealDigits, AgreesWithTheModelOnRandomValues) {
  std::mt19937_64 rng(12);
  for (int i = 0; i < 300000; ++i) {
    Real6 v;
    for (auto& b : v.bytes) b = static_cast<std::uint8_t>(rng());
    if (v.IsZero()) continue;
    ASSERT_EQ(Show(RealDigits(v)), decimal_model::Digits(v)) << "FromHex(\"" << Hex(v) << "\")";
  }
}

}  // namespace

}  // namespace umova::decimal::test
