// The condition and the two formulas, from typed texts to the written result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "dialogue/evaluate.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/decimal_support.h"
#include "support/child_run.h"
#include "support/whole_runs.h"

namespace umova::dialogue::test {

using namespace decimal;
using namespace real6;
using namespace test_support;

namespace {

using decimal::test::Hex;

// A typed number, which the tests expect to be valid.
Real6 Typed(std::string_view text) {
  TextToRealResult r = decimal::test::Read(text);
  EXPECT_TRUE(r.valid && r.left == 0) << text;
  return r.value;
}

std::string WithEightDecimals(Real6 q) { return decimal::test::Written(q, 8); }

constexpr Real6 LastAccepted = Real6::FromBytes(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0x30);  // 88.0296919311
constexpr Real6 FirstRefused = Real6::FromBytes(0x87, 0xE3, 0xC7, 0x33, 0x0F, 0x30);

Real6 Negated(Real6 v) {
  v.bytes[5] = static_cast<std::uint8_t>(v.bytes[5] ^ 0x80);
  return v;
}

// Whole runs: the numbers as typed, the verdict and q as written.
TEST(Evaluate, WholeRunsGiveTheirVerdictAndDigits) {
  for (const WholeRun& run : kWholeRuns) {
    Evaluation e = Evaluate(Typed(run.x), Typed(run.y));
    EXPECT_EQ(e.holds, run.holds) << "x=" << run.x << " y=" << run.y;
    EXPECT_EQ(WithEightDecimals(e.q), run.q) << "x=" << run.x << " y=" << run.y;
  }
}

TEST(Evaluate, TheConditionsBoundaries) {
  struct Case {
    const char* x;
    const char* y;
    bool holds;
  };
  const Case cases[] = {
      {"-2", "1", true},     {"-2.000000000001", "1", false}, {"4", "1", false},
      {"3.999999999", "1", true}, {"3.9", "-1", true},        {"0", "0", false},
      {"1", "1e-38", true},  {"1", "-0", false},              {"-1.5", "-1", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Evaluate(Typed(c.x), Typed(c.y)).holds, c.holds) << "x=" << c.x << " y=" << c.y;
  }
}

TEST(Evaluate, ZeroYGivesSixZeroBytes) {
  for (const char* x : {"0", "5", "-88", "88", "-3"}) {
    Evaluation e = Evaluate(Typed(x), Typed("0"));
    EXPECT_FALSE(e.holds) << x;
    EXPECT_EQ(Hex(e.q), "00 00 00 00 00 00") << x;
  }
}

TEST(Evaluate, ExponentialsUpToTheLimitGiveAResult) {
  EXPECT_TRUE(Evaluate(Typed("1"), Typed("88.0296919311")).holds);
  EXPECT_TRUE(Evaluate(Typed("1"), LastAccepted).holds);
  EXPECT_TRUE(Evaluate(Typed("1"), Negated(LastAccepted)).holds);
  EXPECT_FALSE(Evaluate(LastAccepted, Typed("1")).holds);
  EXPECT_FALSE(Evaluate(Negated(LastAccepted), Typed("1")).holds);
}

void ExpectOverflowStop(Real6 x, Real6 y) {
  EXPECT_EXIT(Evaluate(x, y), testing::ExitedWithCode(205), "")
      << "x=" << Hex(x) << " y=" << Hex(y);
}

TEST(EvaluateDeathTest, AnExponentialPastTheLimitStopsWith205) {
  ExpectOverflowStop(Typed("100"), Typed("1"));    // e^x, the condition fails
  ExpectOverflowStop(Typed("-100"), Typed("1"));
  ExpectOverflowStop(Typed("1"), Typed("1000"));   // e^y, whichever formula
  ExpectOverflowStop(Typed("1"), Typed("-1000"));
  ExpectOverflowStop(Typed("10"), Typed("1000"));
  ExpectOverflowStop(Typed("1"), Typed("1.5e38"));
  ExpectOverflowStop(Typed("1.5e38"), Typed("1"));
  ExpectOverflowStop(Typed("1"), FirstRefused);
  ExpectOverflowStop(FirstRefused, Typed("1"));
  ExpectOverflowStop(Negated(FirstRefused), Typed("1"));
}

// The stop is the program's own run-time error, with its report line.
TEST(EvaluateDeathTest, TheStopIsARunTimeErrorReport) {
  Real6 x = Typed("100");
  Real6 y = Typed("1");
  ChildRun run = RunInChild([&] { Evaluate(x, y); });
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 205);
  EXPECT_EQ(run.output.rfind("Runtime error 205 at ", 0), 0u) << run.output;
}

// The place of the run-time error with which Evaluate(x, y) stops.
std::string StopPlace(Real6 x, Real6 y) {
  ChildRun run = RunInChild([&] { Evaluate(x, y); });
  EXPECT_EQ(run.exitCode, 205) << Hex(x) << " " << Hex(y);
  std::size_t at = run.output.find(" at ");
  return at == std::string::npos ? run.output : run.output.substr(at + 4, 9);
}

// Which exponential stops shows only in the report's place. When the condition fails, e^y is
// computed first of all, so with both past the limit the stop is e^y's.
TEST(EvaluateDeathTest, WithBothExponentialsPastTheLimitEYStopsFirst) {
  std::string atEy = StopPlace(Typed("5"), Typed("1000"));
  std::string atEx = StopPlace(Typed("100"), Typed("1"));
  ASSERT_NE(atEy, atEx);
  EXPECT_EQ(StopPlace(Typed("100"), Typed("1000")), atEy);
  EXPECT_EQ(StopPlace(Typed("-100"), Typed("-1000")), atEy);
}

double ToDouble(Real6 v) {
  RealText t = RealToText(v, -11);
  return std::stod(std::string(reinterpret_cast<const char*>(t.chars), t.length));
}

Real6 FromDouble(double d) {
  char text[32];
  int n = std::snprintf(text, sizeof text, "%.10e", d);
  return Typed(std::string_view(text, static_cast<std::size_t>(n)));
}

// Against the formulas in double: a wrong function, operand or branch shows at once; the
// six-byte arithmetic keeps about eleven digits.
TEST(Evaluate, RandomArgumentsFollowTheFormulas) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> xs(-10.0, 10.0);
  std::uniform_real_distribution<double> ys(-20.0, 20.0);
  for (int i = 0; i < 2000; ++i) {
    Real6 x = FromDouble(xs(rng));
    Real6 y = FromDouble(ys(rng));
    double dx = ToDouble(x);
    double dy = ToDouble(y);
    bool holds = dx >= -2 && dx < 4 && dy != 0;
    double s2 = std::sin(dy) * std::sin(dy);
    double c2 = std::cos(dy) * std::cos(dy);
    double expected = holds ? (std::exp(2 * dx) + 1) * s2 / (std::exp(dy) * c2 + 1)
                            : (1 - std::exp(dx)) * s2 / (std::exp(dy) + 1);
    Evaluation e = Evaluate(x, y);
    ASSERT_EQ(e.holds, holds) << "x=" << Hex(x) << " y=" << Hex(y);
    ASSERT_NEAR(ToDouble(e.q), expected, 1e-8 * std::max(1.0, std::fabs(expected)))
        << "x=" << Hex(x) << " y=" << Hex(y);
  }
}

}  // namespace

}  // namespace umova::dialogue::test
