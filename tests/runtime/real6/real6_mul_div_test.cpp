#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_binary_cases.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_random.h"
#include "runtime/real6/real6_test_values.h"
#include "runtime/real6/steps/constants.h"
#include "runtime/real6/steps/div.h"

namespace umova::real6::test {

namespace {

const BinaryCase MulCases[] = {
    {"1.5 * 2", OneAndHalf, Two, Three},
    {"1.5 * -1.5", OneAndHalf, MinusOneAndHalf, R(0x82, 0, 0, 0, 0, 0x90)},
    {"zero times anything", Zero, Largest, Zero},
    {"zero with garbage times anything", R(0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF), Three, Zero},
    {"-x times zero is a plain zero", MinusTwo, Zero, Zero},
    {"2^-128 * 0.5 underflows silently", Smallest, Half, Zero},
    {"2^-64 squared is 2^-128", R(0x41, 0, 0, 0, 0, 0), R(0x41, 0, 0, 0, 0, 0), Smallest},
    {"just below 2^-64 squared is zero", R(0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F),
     R(0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), Zero},
    {"(1 - 2^-40)^2 rounds back up to 1 - 2^-39", OneMinusUnit, OneMinusUnit,
     R(0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F)},
    {"the largest times 0.5", Largest, Half, R(0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
    // 2^-128 * (1 - 2^-78) lies below the smallest value, but rounding carries it up to it:
    // the exponent is judged after the rounding.
    {"a product that rounds up to 2^-128", R(0x41, 0x01, 0, 0, 0, 0),
     R(0x40, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F), Smallest},
};

const BinaryCase DivCases[] = {
    {"1 / 3", One, Three, OneThird},
    {"3 / 1.5", Three, OneAndHalf, Two},
    {"-3 / 2", Negated(Three), Two, MinusOneAndHalf},
    {"0 / 5", Zero, Five, Zero},
    {"zero with garbage / -5", R(0, 1, 2, 3, 4, 0x85), Negated(Five), Zero},
    {"2^-128 / 2 underflows silently", Smallest, Two, Zero},
    {"1 / (1 - 2^-40) rounds to 1 + 2^-40", One, OneMinusUnit, R(0x81, 1, 0, 0, 0, 0)},
    {"the largest / 1", Largest, One, Largest},
};

TEST(Real6MulTest, TableOfProducts) { ExpectEveryCase(MulCases, Real6MulReporting, Real6Mul); }

TEST(Real6MulTest, SquareAtTheTopOfTheRange) {
  // 1.3043817825318207488e19 squared is the largest square below 2^127.
  EXPECT_EQ(Real6Sqr(R(0xC0, 0xF9, 0x33, 0xF3, 0x04, 0x35)), R(0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F));
  EXPECT_TRUE(Real6MulReporting(R(0xC0, 0xFA, 0x33, 0xF3, 0x04, 0x35),
                                R(0xC0, 0xFA, 0x33, 0xF3, 0x04, 0x35))
                  .overflow);
  EXPECT_TRUE(Real6MulReporting(Largest, Two).overflow);
  EXPECT_TRUE(Real6MulReporting(MinusLargest, Largest).overflow);
}

TEST(Real6MulTest, SquareOfAnythingBelowTwoToMinus64IsZero) {
  for (int e = 1; e <= 0x40; ++e) {
    Real6 a = R(e, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
    EXPECT_EQ(Real6Sqr(a), Zero) << real6_model::Show(a);
  }
}

TEST(Real6DivTest, TableOfQuotients) { ExpectEveryCase(DivCases, Real6DivReporting, Real6Div); }

TEST(Real6DivTest, AZeroDivisorIsReportedAsAnOverflowByTheReportingForm) {
  EXPECT_TRUE(Real6DivReporting(One, Zero).overflow);
  EXPECT_TRUE(Real6DivReporting(Zero, R(0, 1, 2, 3, 4, 5)).overflow);
}

TEST(Real6DivTest, OverflowIsReportedNotStopped) {
  EXPECT_TRUE(Real6DivReporting(Largest, Half).overflow);
  EXPECT_TRUE(Real6DivReporting(R(0xC0, 0, 0, 0, 0, 0), R(0x41, 0, 0, 0, 0, 0)).overflow);
  EXPECT_FALSE(Real6DivReporting(R(0xC0, 0, 0, 0, 0, 0), R(0x42, 0, 0, 0, 0, 0)).overflow);
}

// The functions divide by their constants (ln 2, 2 pi) through a reciprocal: the quotient must
// be the division's for every dividend. A reciprocal too short gives one less where the exact
// quotient lies just below an integer, which random dividends almost never meet (about one in
// 2^22 with 64 bits of reciprocal), so the table holds such dividends, found by search; the
// random ones take in every exponent and the extreme significands, and other divisors too.
TEST(Real6DivTest, DivisionByAConstantGivesTheQuotientOfTheDivision) {
  struct Case {
    Real6 constant;
    std::uint64_t work;  // a dividend's work value whose quotient lies just below an integer
  };
  const Case shortEstimates[] = {
      {real6::Ln2, 0xC69878E12B00},   {real6::Ln2, 0xF8031C936800},
      {real6::Ln2, 0xEC1FFD3DA600},   {real6::TwoPi, 0xDC8FD3C98A00},
      {real6::TwoPi, 0xE4B2BD8E0A00}, {real6::TwoPi, 0xAB184A994F00},
  };
  auto expectQuotient = [](Real6 constant, real6::Unpacked x) {
    const real6::ConstantDivisor divisor =
        real6::DivisorOf(real6::Unpack(real6::LoadBits(constant)));
    EXPECT_EQ(real6::ToResultBits(real6::DivByConstant(x, divisor)),
              real6::ToResultBits(real6::DivUnpacked(x, divisor.value)))
        << std::hex << x.work << " * 2^" << std::dec << x.exponent << " / "
        << real6_model::Show(constant);
  };
  for (const Case& c : shortEstimates) {
    for (int exponent : {1, 0x81, 0x87, 0xFF}) expectQuotient(c.constant, {exponent, 0, c.work});
  }
  RandomReals random(0x5EED0C01);
  for (int i = 0; i < 100000; ++i) {
    Real6 a = random.Any();
    if (i < 512) a.bytes[0] = static_cast<std::uint8_t>(i / 2);
    real6::Unpacked x = real6::Unpack(real6::LoadBits(a));
    if (real6::IsZero(x)) continue;
    expectQuotient(i % 2 == 0 ? real6::Ln2 : real6::TwoPi, x);
    Real6 other = random.Any();  // any divisor, powers of two included
    if (i % 4 == 1) other = R(0x81, 0, 0, 0, 0, 0);
    if (other.bytes[0] != 0) expectQuotient(other, x);
  }
}

}  // namespace

}  // namespace umova::real6::test
