// The functions where their reductions meet an edge, against the model: the exponential where
// the reduced argument is exactly a quarter, and the sine and cosine within a few units of the
// multiples of pi/2, single and paired. Random arguments almost never land there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_function_checks.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_neighbours.h"
#include "runtime/real6/real6_test_values.h"

namespace umova::real6::test {

namespace {

using real6_model::Show;

const Real6 Ln2 = R(0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31);

// ---- The exponential at a reduced argument of exactly a quarter ------------------------------

// The x whose quotient by ln 2 is exactly n/4 (n odd), found among the neighbours of n/4 * ln 2:
// one or two, or none where the quotients of neighbouring x pass over n/4.
std::vector<Real6> QuotientExactly(std::int32_t n) {
  Real6 z = real6_model::Div(real6_model::FromLongint(n), real6_model::FromLongint(4)).value;
  Real6 centre = real6_model::Mul(z, Ln2).value;
  std::vector<Real6> found;
  for (std::int64_t d = -4; d <= 4; ++d) {
    Real6 x = UnitsAway(centre, d);
    if (real6_model::Div(x, Ln2).value == z) found.push_back(x);
  }
  return found;
}

// Every x, of either sign, with x / ln 2 = k + 1/4 or k - 1/4 for k from 0 to 127: then twice
// the quotient lies half-way between two integers, j is rounded up to the upper one and
// f = z - j/2 is -1/4, the end of the range the series is taken on. The last of them,
// 127.25 ln 2, is past the limit.
std::vector<Real6> QuarterArguments() {
  std::vector<Real6> xs;
  for (std::int32_t n = 1; n <= 4 * 127 + 1; n += 2) {
    for (Real6 x : QuotientExactly(n)) {
      xs.push_back(x);
      xs.push_back(Negated(x));
    }
  }
  return xs;
}

TEST(Real6ReductionEdgesTest, ExpWithAReducedArgumentOfAQuarter) {
  // 0.17328679514 as typed, ln 2 / 4: its quotient by ln 2 is exactly 1/4.
  EXPECT_EQ(Real6Exp(R(0x7E, 0xD2, 0xF7, 0x17, 0x72, 0x31)), R(0x81, 0x8F, 0x51, 0xF0, 0x37, 0x18));
  std::vector<Real6> xs = QuarterArguments();
  ASSERT_GE(xs.size(), 400u);  // nearly all of the 255 quotients are met, each with two signs
  for (Real6 x : xs) {
    real6_model::Outcome want = real6_model::Exp(x);
    Real6Reported got = Real6ExpReporting(x);
    ASSERT_EQ(got.overflow, want.stop != 0) << "Real6Exp(" << Show(x) << ")";
    if (want.stop != 0) continue;
    EXPECT_EQ(got.value, want.value) << "Real6ExpReporting(" << Show(x) << ")";
    EXPECT_EQ(Real6Exp(x), want.value) << "Real6Exp(" << Show(x) << ")";
  }
}

// The paired form in either place, beside another quarter argument and beside arguments that
// take the series elsewhere.
TEST(Real6ReductionEdgesTest, ExpPairWithAReducedArgumentOfAQuarter) {
  std::vector<Real6> xs = QuarterArguments();
  std::vector<Real6> others = {One, MinusOne, R(0x84, 0, 0, 0, 0, 0x20), TwoToMinus40};
  for (Real6 x : xs) {
    if (real6_model::Exp(x).stop != 0) continue;
    Real6 want = real6_model::Exp(x).value;
    others.push_back(x);
    for (Real6 other : others) {
      Real6 wantOther = real6_model::Exp(other).value;
      Real6Pair xFirst = Real6ExpPair(x, other);
      Real6Pair xSecond = Real6ExpPair(other, x);
      EXPECT_EQ(xFirst.first, want)
          << "Real6ExpPair(" << Show(x) << ", " << Show(other) << ").first";
      EXPECT_EQ(xFirst.second, wantOther)
          << "Real6ExpPair(" << Show(x) << ", " << Show(other) << ").second";
      EXPECT_EQ(xSecond.first, wantOther)
          << "Real6ExpPair(" << Show(other) << ", " << Show(x) << ").first";
      EXPECT_EQ(xSecond.second, want)
          << "Real6ExpPair(" << Show(other) << ", " << Show(x) << ").second";
    }
    others.pop_back();
  }
}

// ---- The sine and cosine near the multiples of pi/2 ------------------------------------------

// Just above pi/2, pi/2 - x is a negative unit: the cosine is that difference itself, not the
// zero that folding it into [0, pi/2] would give. Just below, it is a positive unit.
TEST(Real6ReductionEdgesTest, CosineOfAUnitEitherSideOfHalfPi) {
  const Real6 above = R(0x81, 0x22, 0xA2, 0xDA, 0x0F, 0x49);
  const Real6 below = R(0x81, 0x20, 0xA2, 0xDA, 0x0F, 0x49);
  EXPECT_EQ(Real6Cos(above), R(0x5A, 0, 0, 0, 0, 0x80));
  EXPECT_EQ(Real6SinCos(above).second, R(0x5A, 0, 0, 0, 0, 0x80));
  EXPECT_EQ(Real6Cos(below), R(0x5A, 0, 0, 0, 0, 0x00));
  EXPECT_EQ(Real6SinCos(below).second, R(0x5A, 0, 0, 0, 0, 0x00));
}

// Within a few units of k pi/2, with the stored pi/2, for every k up to 64 either side and for
// some far ones, whose reduction goes through the fractional part of x / 2pi: there the sine
// or the cosine folds to nearly zero, below the series' threshold, or to zero itself.
TEST(Real6ReductionEdgesTest, SinAndCosNearTheMultiplesOfHalfPi) {
  std::vector<std::int32_t> ks;
  for (std::int32_t k = 1; k <= 64; ++k) ks.push_back(k);
  for (std::int32_t k : {99, 100, 101, 1000, 1001, 12345, 65536, 1000001, 123456789}) {
    ks.push_back(k);
  }
  for (std::int32_t k : ks) {
    for (std::int32_t signedK : {k, -k}) {
      Real6 centre = real6_model::Mul(real6_model::FromLongint(signedK), HalfPi).value;
      for (std::int64_t d = -6; d <= 6; ++d) ExpectSinAndCosAsTheModel(UnitsAway(centre, d));
    }
  }
}

}  // namespace

}  // namespace umova::real6::test
