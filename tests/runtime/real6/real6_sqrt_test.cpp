#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"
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

TEST(Real6SqrtTest, ANegativeArgumentStopsWith207) {
  ChildRun run = RunInChild([] { Real6Sqrt(MinusOne); });
  EXPECT_EQ(run.exitCode, 207);
  EXPECT_EQ(run.output.substr(0, 21), "Runtime error 207 at ");
}

}  // namespace

}  // namespace umova::real6::test
