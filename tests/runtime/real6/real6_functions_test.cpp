/*
 * Pins the sine, cosine and exponential to exact bytes, including results that differ from the
 * mathematical value in the last bits. Tables of single arguments come first, then tests of the
 * properties behind them: where the periodic functions run out of fraction bits, the order in
 * which the polynomials add their terms, and the bound below which the exponential's series is
 * exactly 1. The last test compares the coefficient tables with the model's own copy, since both
 * sides compute from such tables.
 */
#include <gtest/gtest.h>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_random.h"
#include "runtime/real6/real6_test_values.h"
#include "runtime/real6/steps/constants.h"

namespace umova::real6::test {

namespace {

using real6_model::Show;

struct FunctionCase {
  const char* name;
  Real6 x;
  Real6 expected;
};

// Arguments with an exponent byte below 0x6C, that is below 2^-21 in magnitude, come back
// unchanged, even a zero with other bytes set. The sine of pi/2 stays a few units below 1, because
// the polynomial's rounded steps are part of the expected result.
const FunctionCase SinCases[] = {
    {"sin 0", Zero, Zero},
    {"sin 2^-22 is 2^-22", R(0x6B, 0, 0, 0, 0, 0), R(0x6B, 0, 0, 0, 0, 0)},
    {"sin -(2^-21 - unit) is itself", R(0x6B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF),
     R(0x6B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)},
    {"sin of zero with garbage is itself", R(0, 9, 8, 7, 6, 5), R(0, 9, 8, 7, 6, 5)},
    {"sin pi/2", HalfPi, R(0x80, 0xFA, 0xFF, 0xFF, 0xFF, 0x7F)},
    {"sin pi", Pi, Zero},
    {"sin 2pi", TwoPi, Zero},
    {"sin 1", One, R(0x80, 0x48, 0x78, 0xA4, 0x6A, 0x57)},
    {"sin -1", MinusOne, R(0x80, 0x48, 0x78, 0xA4, 0x6A, 0xD7)},
    {"sin 100", R(0x87, 0, 0, 0, 0, 0x48), R(0x80, 0x28, 0xBC, 0x2D, 0xA1, 0x81)},
    {"sin 2^39 * 2pi", R(0xAA, 0x21, 0xA2, 0xDA, 0x0F, 0x49), Zero},
    {"sin -2^39 * 2pi", R(0xAA, 0x21, 0xA2, 0xDA, 0x0F, 0xC9), Zero},
    {"sin of the largest", Largest, Zero},
};

// The cosine is the sine of pi/2 - x, so cos 0 has the same bytes as sin pi/2. The arguments 1 and
// -1 become about 0.57 and 2.57, which are reduced differently and so end in different last bits.
const FunctionCase CosCases[] = {
    {"cos 0", Zero, R(0x80, 0xFA, 0xFF, 0xFF, 0xFF, 0x7F)},
    {"cos pi/2", HalfPi, Zero},
    {"cos pi", Pi, R(0x80, 0xF9, 0xFF, 0xFF, 0xFF, 0xFF)},
    {"cos 1", One, R(0x80, 0xA8, 0x7D, 0x40, 0x51, 0x0A)},
    {"cos -1 differs from cos 1 in the last bits", MinusOne, R(0x80, 0xA6, 0x7D, 0x40, 0x51, 0x0A)},
    {"cos 100", R(0x87, 0, 0, 0, 0, 0x48), R(0x80, 0x26, 0xFB, 0xED, 0xC0, 0x5C)},
    {"cos 2^39 * 2pi", R(0xAA, 0x21, 0xA2, 0xDA, 0x0F, 0x49), Zero},
    {"cos of the largest negative", MinusLargest, Zero},
};

const FunctionCase ExpCases[] = {
    {"e^0", Zero, One},
    {"e^1", One, R(0x82, 0xA3, 0x58, 0x54, 0xF8, 0x2D)},
    {"e^-1", MinusOne, R(0x7F, 0x67, 0xB1, 0xB1, 0x5A, 0x3C)},
    {"e^10", R(0x84, 0, 0, 0, 0, 0x20), R(0x8F, 0xA8, 0x7C, 0xEE, 0x14, 0x2C)},
    {"e^(2^-40)", TwoToMinus40, R(0x81, 1, 0, 0, 0, 0)},
    {"e^-(2^-40)", Negated(TwoToMinus40), R(0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F)},
    {"e^(2^-41) is 1", TwoToMinus41, One},
    {"e^(2^-40 - unit) is 1", R(0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), One},
    {"e^-(2^-40 - unit) is 1", R(0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF), One},
    {"e^(2^-128) is 1", Smallest, One},
    {"e^ at the last accepted magnitude", R(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0x30),
     R(0xFF, 0xA7, 0xFF, 0xFF, 0xFF, 0x7F)},
    {"e^- at the last accepted magnitude", R(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0xB0),
     R(0x02, 0x2D, 0x00, 0x00, 0x00, 0x00)},
};

TEST(Real6FunctionsTest, TableOfSines) {
  for (const FunctionCase& c : SinCases) EXPECT_EQ(Real6Sin(c.x), c.expected) << c.name;
}

TEST(Real6FunctionsTest, TableOfCosines) {
  for (const FunctionCase& c : CosCases) EXPECT_EQ(Real6Cos(c.x), c.expected) << c.name;
}

TEST(Real6FunctionsTest, TableOfExponentials) {
  for (const FunctionCase& c : ExpCases) EXPECT_EQ(Real6Exp(c.x), c.expected) << c.name;
}

// Near 1 the significand's unit is 2^-39. The series' next term, 2^-61, is lost in rounding, so
// the exponential is exactly 1 + 2^-30.
TEST(Real6FunctionsTest, OneMinusExpOfTwoToMinus30IsExactlyMinusTwoToMinus30) {
  EXPECT_EQ(Real6Sub(One, Real6Exp(R(0x63, 0, 0, 0, 0, 0))), R(0x63, 0, 0, 0, 0, 0x80));
}

TEST(Real6FunctionsTest, SineAndCosineVanishFromTwoToThe39TurnsUpward) {
  // Exponent byte 0xAA is 39 above that of 2pi, so the quotient by 2pi is at least 2^39 and has no
  // fraction bits left. The cosine's shift by pi/2 is lost too, being 41 exponents smaller, so it
  // gives 0 as well.
  for (int e = 0xAA; e <= 0xFF; ++e) {
    for (int sign : {0x00, 0x80}) {
      Real6 x = R(e, 0x21, 0xA2, 0xDA, 0x0F, 0x49 | sign);
      EXPECT_EQ(Real6Sin(x), Zero) << Show(x);
      EXPECT_EQ(Real6Cos(x), Zero) << Show(x);
    }
  }
}

TEST(Real6FunctionsTest, ThePolynomialsAddTermsInTheirOrder) {
  // 1 + 3t + 2t^2 at t = 0.5 is 3 (the other order would give 2.75); x * (1 + 3x^2 + 2x^4)
  // at x = 0.5 is 0.9375.
  const Real6 c[] = {Two, Three};
  // Coefficients run from the highest power down: 2 * 0.5 + 3 = 4, then 4 * 0.5 + 1 = 3.
  EXPECT_EQ(Real6Poly(Half, c, 2), Three);
  EXPECT_EQ(Real6OddPoly(Half, c, 2), R(0x80, 0, 0, 0, 0, 0x70));
  EXPECT_EQ(Real6Poly(Zero, c, 2), One);
  EXPECT_EQ(Real6Poly(Three, c, 0), One);  // no coefficients: nothing is read
  EXPECT_EQ(Real6OddPoly(Three, c, 0), Three);
}

// The exponential takes 1 for its series below 2^-40 without evaluating it: that rests on this.
TEST(Real6FunctionsTest, TheExponentialsSeriesIsOneBelowTwoToTheMinus40) {
  RandomReals random(0x5EED0010);
  // The linear coefficient is ln 2, so for these arguments that term has an exponent byte of at
  // most 0x58. This is 41 below the 0x81 of 1, the distance from which the model's addition
  // returns the larger operand unchanged.
  for (int e = 1; e <= 0x58; ++e) {
    for (int i = 0; i < 64; ++i) {
      Real6 t = random.Any();
      t.bytes[0] = static_cast<std::uint8_t>(e);
      ASSERT_EQ(Real6Poly(t, ExpCoefficients, 8), One) << Show(t);
    }
  }
  // Just above, a negative argument already moves the sum below 1.
  Real6 t = R(0x59, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
  // Here the linear term is about -1.39 * 2^-40, with exponent byte 0x59. At a distance of 40 it
  // still reaches the sum.
  EXPECT_NE(Real6Poly(t, ExpCoefficients, 8), One) << Show(t);
}

TEST(Real6FunctionsTest, TheTablesHoldTheirBytes) {
  // The first bytes of each table's entries, read back against a typed-in copy.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(SinCoefficients[i], real6_model::SinTable[i]) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ExpCoefficients[i], real6_model::ExpTable[i]) << i;
  EXPECT_EQ(ExpCoefficients[7], real6::Ln2);
}

}  // namespace

}  // namespace umova::real6::test
