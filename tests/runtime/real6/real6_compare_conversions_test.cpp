/*
 * Holds comparison, integer conversion and the split into integer and fractional parts against
 * results written out by hand. Each group is a table of cases and a loop that runs them, so a new
 * case is a new row. Truncation and rounding go through both the reporting form, whose range flag
 * is checked too, and the plain form. The model takes no part in the expected values here; it just
 * prints operands when a check fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_test_values.h"

namespace umova::real6::test {

namespace {

struct CompareCase {
  Real6 a;
  Real6 b;
  Real6Order expected;
};

// A larger exponent byte means a larger magnitude, which reverses the order for negatives: -2 has
// exponent byte 0x82 and -1.5 has 0x81, yet -2 is the lesser.
const CompareCase CompareCases[] = {
    {MinusTwo, MinusTwo, Real6Order::Equal},
    {MinusTwo, MinusOneAndHalf, Real6Order::Less},
    {MinusOneAndHalf, MinusTwo, Real6Order::Greater},
    {Zero, MinusLargest, Real6Order::Greater},
    {Zero, Negated(Smallest), Real6Order::Greater},
    {Zero, Smallest, Real6Order::Less},
    {Zero, Zero, Real6Order::Equal},
    {Zero, R(0, 1, 2, 3, 4, 5), Real6Order::Equal},  // both exponent bytes 0
    {OneAndHalf, One, Real6Order::Greater},
    {One, OneMinusUnit, Real6Order::Greater},
    {R(0x81, 1, 0, 0, 0, 0), R(0x81, 0, 0, 0, 0, 0x01), Real6Order::Less},  // b5 before b1
    {MinusOne, One, Real6Order::Less},
    {Largest, MinusLargest, Real6Order::Greater},
    {Negated(OneThird), Negated(Half), Real6Order::Greater},
};

TEST(Real6CompareTest, TableOfOrders) {
  for (const CompareCase& c : CompareCases) {
    EXPECT_EQ(Real6Compare(c.a, c.b), c.expected)
        << real6_model::Show(c.a) << " against " << real6_model::Show(c.b);
  }
}

struct LongintCase {
  std::int32_t n;
  Real6 expected;
};

// The exponent byte is 129 plus the index of the highest set bit. For -(2^30) - 1 that is 129 + 30
// = 0x9F, and the lowest 1 lands in bit 9 of the significand, which is the 0x02 in b2.
const LongintCase LongintCases[] = {
    {0, Zero},
    {1, One},
    {-1, MinusOne},
    {2, Two},
    {3, Three},
    {-2, MinusTwo},
    {5, Five},
    {std::numeric_limits<std::int32_t>::max(), R(0x9F, 0x00, 0xFE, 0xFF, 0xFF, 0x7F)},
    {std::numeric_limits<std::int32_t>::min(), R(0xA0, 0, 0, 0, 0, 0x80)},
    {-(1 << 30) - 1, R(0x9F, 0x00, 0x02, 0x00, 0x00, 0x80)},
};

TEST(Real6FromLongintTest, TableOfIntegers) {
  for (const LongintCase& c : LongintCases) EXPECT_EQ(Real6FromLongint(c.n), c.expected) << c.n;
}

TEST(Real6FromLongintTest, EveryIntegerComesBackThroughTrunc) {
  // Samples the range in steps of 65521, an odd step, so the low bits vary too. The counter has 64
  // bits because the last addition goes past the largest 32-bit integer. An integer needs at most
  // 32 of the 40 significand bits, so it converts exactly and both ways back must agree.
  for (std::int64_t n = std::numeric_limits<std::int32_t>::min();
       n <= std::numeric_limits<std::int32_t>::max(); n += 65521) {
    auto i = static_cast<std::int32_t>(n);
    EXPECT_EQ(Real6Trunc(Real6FromLongint(i)), i);
    EXPECT_EQ(Real6Round(Real6FromLongint(i)), i);
  }
}

struct IntegerCase {
  const char* name;
  Real6 a;
  bool round;
  std::int32_t expected;
};

// Halves round away from zero, and truncation goes toward zero. The range is judged on the integer
// result, not on the argument: -2^31 - 0.5 lies outside, but truncates to -2^31, which fits.
const IntegerCase IntegerCases[] = {
    {"round 2.5", TwoAndHalf, true, 3},
    {"round -2.5", MinusTwoAndHalf, true, -3},
    {"round 0.5", Half, true, 1},
    {"round -0.5", Negated(Half), true, -1},
    {"round just below 0.5", R(0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), true, 0},
    {"round 1/3", OneThird, true, 0},
    {"trunc 2.5", TwoAndHalf, false, 2},
    {"trunc -2.7", R(0x82, 0xCD, 0xCC, 0xCC, 0xCC, 0xAC), false, -2},
    {"trunc 1 - 2^-40", OneMinusUnit, false, 0},
    {"trunc zero with garbage", R(0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF), false, 0},
    {"trunc -2^31", R(0xA0, 0, 0, 0, 0, 0x80), false, std::numeric_limits<std::int32_t>::min()},
    {"trunc -2^31 - 0.5", R(0xA0, 0x80, 0, 0, 0, 0x80), false,
     std::numeric_limits<std::int32_t>::min()},
    {"trunc 2^31 - 0.5", R(0x9F, 0x00, 0xFF, 0xFF, 0xFF, 0x7F), false,
     std::numeric_limits<std::int32_t>::max()},
    {"round 2^31 - 1.5", R(0x9F, 0x00, 0xFD, 0xFF, 0xFF, 0x7F), true,
     std::numeric_limits<std::int32_t>::max()},
};

TEST(Real6TruncRoundTest, TableOfIntegerParts) {
  for (const IntegerCase& c : IntegerCases) {
    Real6IntegerReported r = c.round ? Real6RoundReporting(c.a) : Real6TruncReporting(c.a);
    EXPECT_FALSE(r.outOfRange) << c.name;
    EXPECT_EQ(r.value, c.expected) << c.name;
    EXPECT_EQ(c.round ? Real6Round(c.a) : Real6Trunc(c.a), c.expected) << c.name;
  }
}

TEST(Real6TruncRoundTest, OutsideTheIntegerRangeIsReported) {
  const Real6 outside[] = {
      R(0xA0, 0, 0, 0, 0, 0),           // 2^31
      R(0xA1, 0, 0, 0, 0, 0x80),        // -2^32
      R(0xA0, 0x00, 0x01, 0, 0, 0x80),  // -2^31 - 1
      Largest,
  };
  for (Real6 a : outside) {
    EXPECT_TRUE(Real6TruncReporting(a).outOfRange) << real6_model::Show(a);
    EXPECT_TRUE(Real6RoundReporting(a).outOfRange) << real6_model::Show(a);
  }
  // Only the rounding carries these over.
  EXPECT_TRUE(Real6RoundReporting(R(0x9F, 0x00, 0xFF, 0xFF, 0xFF, 0x7F)).outOfRange);  // 2^31 - .5
  // Rounding makes this -2^31 - 1, one past the least integer, while truncation accepts the same
  // bytes in the table above.
  EXPECT_TRUE(Real6RoundReporting(R(0xA0, 0x80, 0, 0, 0, 0x80)).outOfRange);  // -2^31 - .5
}

struct PartCase {
  const char* name;
  Real6 a;
  Real6 integerPart;
  Real6 fractionalPart;
};

// Both parts keep the sign of the argument, so they add up to it: -2.5 gives -2 and -0.5. From
// exponent byte 0xA8 on, the lowest significand bit is worth at least 1 and nothing is left for a
// fraction.
const PartCase PartCases[] = {
    {"-2.5", MinusTwoAndHalf, MinusTwo, Negated(Half)},
    {"2.5", TwoAndHalf, Two, Half},
    {"-0.7 has no integer part", R(0x80, 0x33, 0x33, 0x33, 0x33, 0xB3), Zero,
     R(0x80, 0x33, 0x33, 0x33, 0x33, 0xB3)},
    {"1/3", OneThird, Zero, OneThird},
    {"3", Three, Three, Zero},
    {"1.5", OneAndHalf, One, Half},
    {"2^39 + 0.5 is whole by its exponent", R(0xA8, 1, 0, 0, 0, 0), R(0xA8, 1, 0, 0, 0, 0), Zero},
    {"2^38 + 1.5 keeps 38 fraction bits", R(0xA7, 0x03, 0, 0, 0, 0), R(0xA7, 0x02, 0, 0, 0, 0),
     Half},
    {"the largest", Largest, Largest, Zero},
    {"zero", Zero, Zero, Zero},
};

TEST(Real6IntFracTest, TableOfParts) {
  for (const PartCase& c : PartCases) {
    EXPECT_EQ(Real6Int(c.a), c.integerPart) << c.name;
    EXPECT_EQ(Real6Frac(c.a), c.fractionalPart) << c.name;
  }
}

}  // namespace

}  // namespace umova::real6::test
