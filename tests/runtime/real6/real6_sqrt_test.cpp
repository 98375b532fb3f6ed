#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <vector>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_neighbours.h"
#include "runtime/real6/real6_random.h"
#include "runtime/real6/real6_test_values.h"
#include "support/child_run.h"

namespace umova::real6::test {

using namespace test_support;

namespace {

using real6_model::Show;

struct SqrtCase {
  const char* name;
  Real6 a;
  Real6 expected;
};

const SqrtCase SqrtCases[] = {
    {"0", Zero, Zero},
    {"zero with garbage", R(0, 1, 2, 3, 4, 0x85), Zero},
    {"4", R(0x83, 0, 0, 0, 0, 0), Two},
    {"0.25", R(0x7F, 0, 0, 0, 0, 0), Half},
    {"2 gives the nearest value of its root", Two, R(0x81, 0xFA, 0x33, 0xF3, 0x04, 0x35)},
    {"9", R(0x84, 0, 0, 0, 0, 0x10), Three},
    {"2^-128", Smallest, R(0x41, 0, 0, 0, 0, 0)},
    {"the largest: the root whose square overflows", Largest, R(0xC0, 0xFA, 0x33, 0xF3, 0x04, 0x35)},
    {"(1 - 2^-40) rounds back to itself", OneMinusUnit, R(0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
};

TEST(Real6SqrtTest, TableOfRoots) {
  for (const SqrtCase& c : SqrtCases) EXPECT_EQ(Real6Sqrt(c.a), c.expected) << c.name;
}

TEST(Real6SqrtTest, TheReportingFormGivesTheSameRootsAndNoIndication) {
  for (const SqrtCase& c : SqrtCases) {
    Real6SqrtReported r = Real6SqrtReporting(c.a);
    EXPECT_EQ(r.value, c.expected) << c.name;
    EXPECT_FALSE(r.negative) << c.name;
  }
  // A zero with its sign bit set is a zero, not a negative argument.
  EXPECT_FALSE(Real6SqrtReporting(R(0, 0, 0, 0, 0, 0x80)).negative);
}

TEST(Real6SqrtTest, TheReportingFormHandsBackANegativeArgument) {
  for (Real6 a : {MinusOne, Negated(Smallest), MinusLargest}) {
    Real6SqrtReported r = Real6SqrtReporting(a);
    EXPECT_TRUE(r.negative) << Show(a);
    EXPECT_EQ(r.value, Zero) << Show(a);
  }
}

__extension__ typedef unsigned __int128 Big;

// The significand (leading 1 included) of a value.
Big SignificandOf(Real6 a) {
  Big field = 0;
  for (unsigned i = 5; i >= 1; --i) field = field * 256 + a.bytes[i];
  return (field & ((Big{1} << 39) - 1)) | (Big{1} << 39);
}

TEST(Real6SqrtTest, EachRootIsTheNearestValue) {
  // r = S * 2^(Er - 168) is nearest to sqrt(a) when (2S - 1)^2 <= 4a / 2^(2Er - 336) < (2S + 1)^2,
  // that is, with a = M * 2^(Ea - 168): (2S-1)^2 <= M * 2^(2 + Ea + 168 - 2Er) < (2S+1)^2,
  // the power being 41 or 42 for a 40-bit S.
  RandomReals random(0x5EED0010);
  for (int i = 0; i < 20000; ++i) {
    Real6 a = random.Any();
    a.bytes[5] &= 0x7F;
    if (a.IsZero()) continue;
    Real6 r = Real6Sqrt(a);
    Big s = SignificandOf(r);
    Big m = SignificandOf(a);
    int shift = 2 + a.bytes[0] + 168 - 2 * r.bytes[0];
    ASSERT_TRUE(shift == 41 || shift == 42) << "Real6Sqrt(" << Show(a) << ") = " << Show(r);
    Big scaled = m << shift;
    ASSERT_LE((2 * s - 1) * (2 * s - 1), scaled) << "Real6Sqrt(" << Show(a) << ") = " << Show(r);
    ASSERT_GT((2 * s + 1) * (2 * s + 1), scaled) << "Real6Sqrt(" << Show(a) << ") = " << Show(r);
  }
}

// The model's root, which must be a root (no stop).
Real6 ModelRoot(Real6 a) {
  real6_model::Outcome o = real6_model::Sqrt(a);
  EXPECT_EQ(o.stop, 0) << Show(a);
  return o.value;
}

// `a` with exponent byte `exponent`.
Real6 WithExponent(Real6 a, int exponent) {
  a.bytes[0] = static_cast<std::uint8_t>(exponent);
  return a;
}

// Every exponent byte, so both parities of the power of two, each with the smallest and the
// largest fraction and some between.
TEST(Real6SqrtTest, EveryExponentByteAgreesWithTheModel) {
  RandomReals random(0x5EED0011);
  for (int exponent = 1; exponent <= 255; ++exponent) {
    std::vector<Real6> values = {WithExponent(One, exponent),
                                 WithExponent(OneMinusUnit, exponent)};
    for (int i = 0; i < 40; ++i) {
      Real6 a = random.Any();
      a.bytes[5] &= 0x7F;
      values.push_back(WithExponent(a, exponent));
    }
    for (Real6 a : values) ASSERT_EQ(Real6Sqrt(a), ModelRoot(a)) << "Real6Sqrt(" << Show(a) << ")";
  }
}

// k^2 times an even power of two has the exact root k times half that power; a few units
// away on either side the root lies just below or above a value, where an estimate of it is
// most easily one off (one unit above 1.0, for instance, has a root just below 1 + 2^-40).
TEST(Real6SqrtTest, ExactSquaresAndTheirNeighboursAgreeWithTheModel) {
  RandomReals random(0x5EED0012);
  std::vector<std::int32_t> roots = {1, 2, 3, 5, 7, 1023, 1024, 1025, 46341, 1048575};
  for (int i = 0; i < 300; ++i) roots.push_back(static_cast<std::int32_t>(1 + random.Next() % 1048575));
  for (std::int32_t k : roots) {
    for (int half : {-60, -1, 0, 1, 2, 40}) {  // the square times 2^(2 * half)
      Real6 square = Real6Mul(Real6FromLongint(k), Real6FromLongint(k));  // exact: below 2^40
      square.bytes[0] = static_cast<std::uint8_t>(square.bytes[0] + 2 * half);
      Real6 root = Real6FromLongint(k);
      root.bytes[0] = static_cast<std::uint8_t>(root.bytes[0] + half);
      ASSERT_EQ(Real6Sqrt(square), root) << "Real6Sqrt(" << Show(square) << ")";
      for (std::int64_t units : {-3, -2, -1, 1, 2, 3}) {
        Real6 a = UnitsAway(square, units);
        ASSERT_EQ(Real6Sqrt(a), ModelRoot(a)) << "Real6Sqrt(" << Show(a) << ")";
      }
    }
  }
}

TEST(Real6SqrtTest, RandomValuesAgreeWithTheModel) {
  RandomReals random(0x5EED0013);
  for (int i = 0; i < 100000; ++i) {
    Real6 a = random.Any();
    a.bytes[5] &= 0x7F;
    ASSERT_EQ(Real6Sqrt(a), ModelRoot(a)) << "Real6Sqrt(" << Show(a) << ")";
  }
}

// The root's estimate comes from the hardware's double square root, which rounds as the
// processor's rounding mode says; the roots are the same in every mode.
TEST(Real6SqrtTest, TheRootsAreTheSameInEveryRoundingModeOfTheProcessor) {
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
    RandomReals random(0x5EED0014);
    std::vector<Real6> values;
    for (int i = 0; i < 10000; ++i) {
      Real6 a = random.Any();
      a.bytes[5] &= 0x7F;
      values.push_back(a);
      values.push_back(UnitsAway(WithExponent(One, a.bytes[0] | 1), 1 + i % 4));
    }
    std::vector<Real6> expected;
    for (Real6 a : values) expected.push_back(ModelRoot(a));
    ASSERT_EQ(std::fesetround(mode), 0);
    std::vector<Real6> roots;
    for (Real6 a : values) roots.push_back(Real6Sqrt(a));
    std::fesetround(FE_TONEAREST);
    for (std::size_t i = 0; i < values.size(); ++i) {
      ASSERT_EQ(roots[i], expected[i]) << "mode " << mode << ": Real6Sqrt(" << Show(values[i]) << ")";
    }
  }
}

TEST(Real6SqrtTest, ANegativeArgumentStopsWith207) {
  ChildRun run = RunInChild([] { Real6Sqrt(MinusOne); });
  EXPECT_EQ(run.exitCode, 207);
  EXPECT_EQ(run.output.substr(0, 21), "Runtime error 207 at ");
}

}  // namespace

}  // namespace umova::real6::test
