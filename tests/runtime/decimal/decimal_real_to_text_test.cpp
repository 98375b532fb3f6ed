// Writing a value: the fixed form with D decimals and the scientific form with -D digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "runtime/decimal/decimal_model.h"
#include "runtime/decimal/decimal_support.h"
#include "runtime/real6/operations.h"

namespace umova::decimal::test {

using namespace real6;

namespace {

const Real6 Third = Real6DivReporting(Real6FromLongint(1), Real6FromLongint(3)).value;

struct Case {
  Real6 value;
  int d;
  std::string text;
};

// The cast is exact for the values of d used here, which reach both ends of the 16-bit range. A
// failure prints the call that reproduces it.
void ExpectTexts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Written(c.value, static_cast<std::int16_t>(c.d)), c.text)
        << "Written(FromHex(\"" << Hex(c.value) << "\"), " << c.d << ")";
  }
}

TEST(RealToText, FixedFormWithEightDecimals) {
  // At most eleven digits are significant and the rest are zeros, so 1234.56789012 ends in 10. In
  // 999.999999996 the twelfth digit rounds up through all the nines and adds an integer digit. A
  // negative value keeps its minus even when every digit shown is 0.
  ExpectTexts({
      {Real6{}, 8, "0.00000000"},
      {Nearest(0.5L), 8, "0.50000000"},
      {Third, 8, "0.33333333"},
      {Nearest(2.0L / 3), 8, "0.66666667"},
      {Nearest(-2.5L), 8, "-2.50000000"},
      {Nearest(2981), 8, "2981.00000000"},
      {Nearest(999.999999996L), 8, "1000.00000000"},
      {Nearest(1234.56789012L), 8, "1234.56789010"},
      {Nearest(12345.6789012L), 8, "12345.67890100"},
      {Nearest(12345678901.5L), 8, "12345678901.00000000"},
      {Nearest(123456789012345.0L), 8, "123456789010000.00000000"},
      {Nearest(1e20L), 8, "100000000000000000000.00000000"},
      {Nearest(1.7e38L), 8, "17" + std::string(37, '0') + ".00000000"},
      {Nearest(5e-9L), 8, "0.00000001"},
      {Nearest(4.9e-9L), 8, "0.00000000"},
      {Nearest(-1e-9L), 8, "-0.00000000"},
      {Nearest(-4.9e-9L), 8, "-0.00000000"},
      {Nearest(3e-39L), 8, "0.00000000"},
      {Nearest(0.001L), 8, "0.00100000"},
  });
}

TEST(RealToText, DecimalsAreLimitedAndZeroDecimalsRoundHalfUp) {
  // Any d above 11 counts as 11. Halves round away from zero, so -2.5 gives -3. For 0.05 with one
  // decimal no digit is kept, yet the 5 rounds up into the first decimal.
  ExpectTexts({
      {Third, 15, "0.33333333333"},
      {Third, 11, "0.33333333333"},
      {Third, 32767, "0.33333333333"},
      {Nearest(2.5L), 0, "3"},
      {Nearest(-2.5L), 0, "-3"},
      {Nearest(0.5L), 0, "1"},
      {Nearest(0.4L), 0, "0"},
      {Nearest(9.5L), 0, "10"},
      {Nearest(0.05L), 1, "0.1"},
      {Real6FromLongint(1), 1, "1.0"},
      {Nearest(1.7e38L), 0, "17" + std::string(37, '0')},
  });
}

TEST(RealToText, ScientificForm) {
  // A value that is not negative starts with a blank where the minus would be. A single digit has
  // no point, and a carry moves into the exponent: 9.5 with one digit is 1E+01. Any d below -11
  // counts as -11.
  ExpectTexts({
      {Real6FromLongint(1), -11, " 1.0000000000E+00"},
      {Nearest(-1.0L / 3), -11, "-3.3333333333E-01"},
      {Real6{}, -11, " 0.0000000000E+00"},
      {Real6FromLongint(2981), -7, " 2.981000E+03"},
      {Nearest(9.96L), -2, " 1.0E+01"},
      {Nearest(3e-39L), -11, " 3.0000000000E-39"},
      {Third, -15, " 3.3333333333E-01"},
      {Third, -32768, " 3.3333333333E-01"},
      {Nearest(-7.25L), -1, "-7E+00"},
      {Nearest(9.5L), -1, " 1E+01"},
      {Nearest(1.7e38L), -11, " 1.7000000000E+38"},
  });
}

// A zero whose sign bit is set (only raw bytes make one) is written with its minus, like a
// negative value whose digits are all 0; the other bytes of a zero do not count.
TEST(RealToText, AZeroWithItsSignBitSetHasAMinus) {
  const Real6 minusZero = FromHex("00 00 00 00 00 80");
  // The first byte is 0, which alone makes the value a zero. The sign is the top bit of the last
  // byte, set in 9A and clear in 1A.
  const Real6 zeroWithBits = FromHex("00 12 34 56 78 9A");
  ExpectTexts({
      {minusZero, 8, "-0.00000000"},
      {minusZero, 0, "-0"},
      {minusZero, -11, "-0.0000000000E+00"},
      {zeroWithBits, 2, "-0.00"},
      {FromHex("00 12 34 56 78 1A"), 2, "0.00"},
  });
}

// The largest texts: the largest magnitude with the most decimals is 52 characters.
TEST(RealToText, LongestTexts) {
  const Real6 largest = FromHex("FF FF FF FF FF FF");
  // 39 integer digits, the minus, the point and 11 decimals make the 52 characters. Only the first
  // twelve digits come from the value.
  EXPECT_EQ(Written(largest, 11), "-170141183460" + std::string(27, '0') + ".00000000000");
  EXPECT_EQ(Written(largest, 11).size(), 52u);
  EXPECT_EQ(Written(FromHex("01 00 00 00 00 80"), -11), "-2.9387358771E-39");
}

bool IsFixedForm(const std::string& t, int d) {
  std::size_t at = t[0] == '-' ? 1 : 0;
  std::size_t point = t.find('.');
  std::size_t integerEnd = d > 0 ? point : t.size();
  // Refuses a missing point and an empty integer part. It has to come first, because the checks
  // below count from the point's position.
  if (integerEnd == std::string::npos || integerEnd <= at) return false;
  // The first character that is not a digit must be the point itself, or must not exist at all
  // when there are no decimals.
  if (t.find_first_not_of("0123456789", at) != (d > 0 ? point : std::string::npos)) return false;
  if (d > 0 && t.size() - point - 1 != static_cast<std::size_t>(d)) return false;
  return d == 0 || t.find_first_not_of("0123456789", point + 1) == std::string::npos;
}

bool IsScientificForm(const std::string& t, int digits) {
  // A pattern of the same length as the text, for three digits " d.ddE+dd". The blank stands for a
  // blank or a minus, the plus for either sign and d for a digit; the other characters stand for
  // themselves.
  std::string shape = digits > 1 ? " d." + std::string(static_cast<std::size_t>(digits - 1), 'd') + "E+dd"
                                 : " dE+dd";
  if (t.size() != shape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    switch (shape[i]) {
      case ' ': if (c != ' ' && c != '-') return false; break;
      case '+': if (c != '+' && c != '-') return false; break;
      case 'd': if (c < '0' || c > '9') return false; break;
      default: if (c != shape[i]) return false;
    }
  }
  return true;
}

Real6 RandomValue(std::mt19937_64& rng) {
  Real6 v;
  for (auto& b : v.bytes) b = static_cast<std::uint8_t>(rng());
  // Exponent bytes 0x70 to 0x8F cover magnitudes from 2^-17 to just under 2^15. With uniform
  // exponents, most fixed texts would be nearly all zeros or very long.
  if (rng() % 3 == 0) v.bytes[0] = static_cast<std::uint8_t>(0x70 + rng() % 0x20);  // near 1
  // The other bytes stay random, so these zeros carry stray bits and often a set sign bit.
  if (rng() % 16 == 0) v.bytes[0] = 0;
  return v;
}

TEST(RealToText, RandomValuesAgreeWithTheModelAndKeepTheirShape) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 200000; ++i) {
    Real6 v = RandomValue(rng);
    // Runs from -13 to 13, so the limit of 11 is passed on both sides.
    auto d = static_cast<int>(rng() % 27) - 13;
    std::string text = Written(v, static_cast<std::int16_t>(d));
    std::string where = "Written(FromHex(\"" + Hex(v) + "\"), " + std::to_string(d) + ")";
    ASSERT_EQ(text, decimal_model::Write(v, d)) << where;
    int limited = std::max(-11, std::min(11, d));
    if (limited >= 0) {
      ASSERT_LE(text.size(), 52u) << where;
      ASSERT_TRUE(IsFixedForm(text, limited)) << where << " gives " << text;
    } else {
      // Sign, digit, point, ten more digits, E, the exponent's sign and its two digits make 17.
      ASSERT_LE(text.size(), 17u) << where;
      ASSERT_TRUE(IsScientificForm(text, -limited)) << where << " gives " << text;
    }
  }
}

// Against the machine's own correctly rounded conversion: the digits may differ in the last
// place written (they come from a rounded scaling and one rounding digit), never by more.
TEST(RealToText, EightDecimalsStayWithinOneUnitOfTheExactValue) {
  std::mt19937_64 rng(88);
  for (int i = 0; i < 100000; ++i) {
    Real6 v = RandomValue(rng);
    // The top exponent byte, 0x87, holds magnitudes from 64 to just under 128. Three integer
    // digits and eight decimals fit into the eleven digits kept, so the error stays in the last
    // decimal. No value is zero here, since this replaces the exponent byte.
    v.bytes[0] = static_cast<std::uint8_t>(0x60 + rng() % 0x28);  // below about 1000
    std::string text = Written(v, 8);
    double shown = std::stod(text);
    auto exact = static_cast<double>(Value(v));
    // One unit of the eighth decimal, with a little room for the conversions to double.
    ASSERT_LE(std::fabs(shown - exact), 1.01e-8) << Hex(v) << " gives " << text;
    // Such a value may be written with zeros only, and then the difference above says nothing
    // about its sign, so the minus is looked up in the text.
    if (std::fabs(exact) < 5e-9 && std::fabs(exact) > 0) {
      ASSERT_EQ(text[0] == '-', exact < 0) << Hex(v) << " gives " << text;
    }
  }
}

// Eleven digits in the scientific form read back to within a part in 10^11.
TEST(RealToText, ScientificTextsReadBackClose) {
  std::mt19937_64 rng(17);
  for (int i = 0; i < 100000; ++i) {
    Real6 v = RandomValue(rng);
    // A zero would make the ratio below a division by zero.
    if (v.IsZero()) continue;
    std::string text = Written(v, -11);
    TextToRealResult back = Read(text);
    ASSERT_TRUE(back.valid) << text;
    ASSERT_EQ(back.left, 0) << text;
    long double ratio = Value(back.value) / Value(v);
    // For exponent bytes 1 and 2, at the bottom of the range, the text only has to be read as
    // valid and to its end.
    if (v.Exponent() > 2) {
      ASSERT_NEAR(static_cast<double>(ratio), 1.0, 1e-10) << Hex(v) << " " << text;
    }
  }
}

}  // namespace

}  // namespace umova::decimal::test
