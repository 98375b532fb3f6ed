// The stopping forms end the program for real: exit code, report line, and a place that lies
// in the caller, just after its call.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_test_values.h"
#include "support/child_run.h"
#include "support/function_extent.h"

namespace umova::real6::test {

using namespace test_support;

extern "C" const char __executable_start[];

namespace {

// Each caller makes one stopping call; the report must point into the caller's own code. The
// result goes to a volatile so that the call is not the caller's last act (a tail call would
// report the caller's caller).
volatile std::uint8_t sink;
void Keep(Real6 a) { sink = a.bytes[0]; }
void Keep(std::int32_t n) { sink = static_cast<std::uint8_t>(n); }

[[gnu::noinline]] void AddLargestToItself() { Keep(Real6Add(Largest, Largest)); }
[[gnu::noinline]] void SubtractLargestFromItsNegation() { Keep(Real6Sub(MinusLargest, Largest)); }
[[gnu::noinline]] void MultiplyLargestByTwo() { Keep(Real6Mul(Largest, Two)); }
[[gnu::noinline]] void SquareAboveTheLimit() { Keep(Real6Sqr(R(0xC0, 0xFA, 0x33, 0xF3, 0x04, 0x35))); }
[[gnu::noinline]] void DivideOneByZero() { Keep(Real6Div(One, Zero)); }
[[gnu::noinline]] void DivideZeroByZero() { Keep(Real6Div(Zero, Zero)); }
[[gnu::noinline]] void DivideByGarbageZero() { Keep(Real6Div(One, R(0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F))); }
[[gnu::noinline]] void DivideLargestByHalf() { Keep(Real6Div(Largest, Half)); }
[[gnu::noinline]] void TruncTwoToThe31() { Keep(Real6Trunc(R(0xA0, 0, 0, 0, 0, 0))); }
[[gnu::noinline]] void RoundJustBelowTwoToThe31() { Keep(Real6Round(R(0x9F, 0x00, 0xFF, 0xFF, 0xFF, 0x7F))); }
// The same stops where a result or an argument is negative.
[[gnu::noinline]] void AddMinusLargestToItself() { Keep(Real6Add(MinusLargest, MinusLargest)); }
[[gnu::noinline]] void MultiplyMinusLargestByTwo() { Keep(Real6Mul(MinusLargest, Two)); }
[[gnu::noinline]] void MultiplyLargestByMinusTwo() { Keep(Real6Mul(Largest, MinusTwo)); }
[[gnu::noinline]] void MultiplyMinusLargestByMinusTwo() { Keep(Real6Mul(MinusLargest, MinusTwo)); }
[[gnu::noinline]] void DivideMinusOneByZero() { Keep(Real6Div(MinusOne, Zero)); }
[[gnu::noinline]] void DivideMinusLargestByHalf() { Keep(Real6Div(MinusLargest, Half)); }
[[gnu::noinline]] void DivideLargestByMinusHalf() { Keep(Real6Div(Largest, R(0x80, 0, 0, 0, 0, 0x80))); }
[[gnu::noinline]] void TruncMinusTwoToThe32() { Keep(Real6Trunc(R(0xA1, 0, 0, 0, 0, 0x80))); }
// -(2^31 + 0.5): halves go away from zero, to -2^31 - 1.
[[gnu::noinline]] void RoundJustBelowMinusTwoToThe31() { Keep(Real6Round(R(0xA0, 0x80, 0, 0, 0, 0x80))); }

[[gnu::noinline]] void ExpJustBeyondTheLimit() { Keep(Real6Exp(R(0x87, 0xE3, 0xC7, 0x33, 0x0F, 0x30))); }
[[gnu::noinline]] void ExpJustBelowMinusTheLimit() { Keep(Real6Exp(R(0x87, 0xE3, 0xC7, 0x33, 0x0F, 0xB0))); }
[[gnu::noinline]] void ExpOfAHundred() { Keep(Real6Exp(R(0x87, 0, 0, 0, 0, 0x48))); }
[[gnu::noinline]] void ExpOfTheLargestNegative() { Keep(Real6Exp(MinusLargest)); }

struct StopCase {
  const char* name;
  void (*caller)();
  int number;
};

const StopCase StopCases[] = {
    {"largest + largest", AddLargestToItself, 205},
    {"-largest - largest", SubtractLargestFromItsNegation, 205},
    {"largest * 2", MultiplyLargestByTwo, 205},
    {"square of C0 FA 33 F3 04 35", SquareAboveTheLimit, 205},
    {"1 / 0", DivideOneByZero, 200},
    {"0 / 0", DivideZeroByZero, 200},
    {"1 / zero with garbage bytes", DivideByGarbageZero, 200},
    {"largest / 0.5", DivideLargestByHalf, 205},
    {"trunc 2^31", TruncTwoToThe31, 207},
    {"round 2^31 - 0.5", RoundJustBelowTwoToThe31, 207},
    {"-largest + -largest", AddMinusLargestToItself, 205},
    {"-largest * 2", MultiplyMinusLargestByTwo, 205},
    {"largest * -2", MultiplyLargestByMinusTwo, 205},
    {"-largest * -2", MultiplyMinusLargestByMinusTwo, 205},
    {"-1 / 0", DivideMinusOneByZero, 200},
    {"-largest / 0.5", DivideMinusLargestByHalf, 205},
    {"largest / -0.5", DivideLargestByMinusHalf, 205},
    {"trunc -2^32", TruncMinusTwoToThe32, 207},
    {"round -2^31 - 0.5", RoundJustBelowMinusTwoToThe31, 207},
    {"e^88.029691931209526956", ExpJustBeyondTheLimit, 205},
    {"e^-88.029691931209526956", ExpJustBelowMinusTheLimit, 205},
    {"e^100", ExpOfAHundred, 205},
    {"e^-largest", ExpOfTheLargestNegative, 205},
};

std::uint32_t OffsetOf(const void* code) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code) -
                                    reinterpret_cast<std::uintptr_t>(__executable_start));
}

// Whether `place` lies inside the code of `caller`, past its start and before its end, as the
// program's symbol table gives the function's size: the operations are inlined, and the body
// that holds them is as long as the build type and any instrumentation make it.
testing::AssertionResult LiesInside(std::uint32_t place, const void* caller) {
  std::uint32_t start = OffsetOf(caller);
  std::optional<std::uint64_t> size = FunctionSizeAt(start);
  if (!size) return testing::AssertionFailure() << "no size for the function at " << start;
  if (place > start && place < start + *size) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "place " << place << " outside [" << start << ", "
                                     << start + *size << ")";
}

TEST(Real6StopsTest, EachStopEndsTheProgramWithItsNumberAndTheCallersPlace) {
  for (const StopCase& c : StopCases) {
    ChildRun run = RunInChild(c.caller);
    ASSERT_TRUE(run.exited) << c.name;
    EXPECT_EQ(run.exitCode, c.number) << c.name;

    unsigned number = 0;
    unsigned segment = 0;
    unsigned offset = 0;
    char end[4] = {};
    ASSERT_EQ(std::sscanf(run.output.c_str(), "Runtime error %3u at %4X:%4X%3c", &number, &segment,
                          &offset, end),
              4)
        << c.name << ": " << run.output;
    EXPECT_EQ(number, static_cast<unsigned>(c.number)) << c.name;
    EXPECT_EQ(std::string(end, 3), ".\r\n") << c.name;
    EXPECT_EQ(run.output.size(), std::string("Runtime error 205 at 0000:0000.\r\n").size());

    // Just after the call inside the caller: past its start, within its body.
    EXPECT_TRUE(LiesInside(segment << 16 | offset, reinterpret_cast<const void*>(c.caller)))
        << c.name << ": " << run.output;
  }
}

// Two statements of one function that stop alike: the operations are inlined, so the two stops
// must still be told apart by their places.
volatile int overflowingStatement;
[[gnu::noinline]] void TwoAdditions() {
  Real6 first = overflowingStatement == 0 ? Largest : One;
  Keep(Real6Add(first, Largest));
  Real6 second = overflowingStatement == 1 ? Largest : One;
  Keep(Real6Add(second, Largest));
}

// The place "SSSS:OOOO" that a run which must stop with 205 reports (`what` names the run in a
// failure), or the whole output when it reports none.
std::string PlaceOfOverflowStop(const std::function<void()>& body, const std::string& what) {
  ChildRun run = RunInChild(body);
  EXPECT_EQ(run.exitCode, 205) << what << ": " << run.output;
  std::size_t at = run.output.find(" at ");
  return at == std::string::npos ? run.output : run.output.substr(at + 4, 9);
}

std::string PlaceOfStop(int statement) {
  return PlaceOfOverflowStop(
      [statement] {
        overflowingStatement = statement;
        TwoAdditions();
      },
      "statement " + std::to_string(statement));
}

TEST(Real6StopsTest, TwoStatementsOfOneFunctionStopAtDifferentPlaces) {
  std::string first = PlaceOfStop(0);
  std::string second = PlaceOfStop(1);
  EXPECT_NE(first, second);
  EXPECT_EQ(PlaceOfStop(0), first);  // and the same place on every run

  for (const std::string& place : {first, second}) {
    unsigned segment = 0;
    unsigned offset = 0;
    ASSERT_EQ(std::sscanf(place.c_str(), "%4X:%4X", &segment, &offset), 2) << place;
    EXPECT_TRUE(LiesInside(segment << 16 | offset, reinterpret_cast<const void*>(TwoAdditions)))
        << place;
  }
}

// The pair of exponentials stops for its first argument before its second, each at a place
// of its own.
volatile int overflowingArguments;
[[gnu::noinline]] void ExpPair() {
  Real6 beyond = R(0x87, 0, 0, 0, 0, 0x48);  // 100
  Real6Pair e = Real6ExpPair(overflowingArguments & 1 ? beyond : One,
                             overflowingArguments & 2 ? beyond : One);
  Keep(e.first);
  Keep(e.second);
}

std::string PlaceOfExpPairStop(int arguments) {
  return PlaceOfOverflowStop(
      [arguments] {
        overflowingArguments = arguments;
        ExpPair();
      },
      "arguments " + std::to_string(arguments));
}

TEST(Real6StopsTest, ThePairOfExponentialsStopsForItsFirstArgumentFirst) {
  std::string first = PlaceOfExpPairStop(1);
  std::string second = PlaceOfExpPairStop(2);
  EXPECT_NE(first, second);
  EXPECT_EQ(PlaceOfExpPairStop(3), first);
}

TEST(Real6StopsTest, NoStopBelowTheLimits) {
  ChildRun run = RunInChild([] {
    Real6Sqr(R(0xC0, 0xF9, 0x33, 0xF3, 0x04, 0x35));
    Real6Mul(Smallest, Half);  // underflow is silent
    Real6Div(Smallest, Two);
    Real6Sub(R(0x01, 0, 0, 0, 0, 0x40), Smallest);
    Real6Trunc(R(0xA0, 0, 0, 0, 0, 0x80));
    Real6Exp(R(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0x30));
    Real6Exp(R(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0xB0));
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
}

}  // namespace

}  // namespace umova::real6::test
