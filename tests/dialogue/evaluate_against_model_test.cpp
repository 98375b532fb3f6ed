// The condition and the two formulas against their plain model, bit for bit: whether the
// condition holds, every byte of q, and the run-time error of a stop, on seeded random (x, y)
// over the condition's range and its boundaries, near y = 0, at the exponential's limits and
// over the whole range of magnitudes.
//
// A stop ends the program, so the cases run in children of the test: each writes one record a
// case, and the one that stops ends its child with the report line, the next child going on
// from the case after it. A failure prints the case as C++ text, ready for the table of cases
// once found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/evaluate.h"
#include "dialogue/formulas_model.h"
#include "runtime/decimal/decimal_support.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_neighbours.h"
#include "runtime/real6/real6_random.h"
#include "runtime/real6/real6_test_values.h"
#include "support/child_run.h"

namespace umova::dialogue::test {

using namespace decimal;
using namespace real6::test;
using namespace real6;
using namespace test_support;

namespace {

using real6_model::Show;
using real6::test::UnitsAway;
using real6::test::MinusTwo;
using real6::test::Negated;

struct Case {
  Real6 x;
  Real6 y;
};

// What Evaluate(x, y) comes to: the outcome and q, or the run-time error that stopped it
// (-1 for any other end, which is never right).
struct Result {
  bool holds;
  Real6 q;
  int stop;
};

constexpr Real6 Four = real6::test::R(0x83, 0x00, 0x00, 0x00, 0x00, 0x00);
// The last magnitude whose exponential is accepted, 88.0296919311.
constexpr Real6 LastAccepted = real6::test::R(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0x30);

// ---- The program's side: the cases evaluated in children ------------------------------------

// "=1 81 00 00 00 00 00", the outcome and q's bytes, one line a case.
void WriteRecord(const Evaluation& e) {
  char line[32];
  int n = std::snprintf(line, sizeof line, "=%d %02X %02X %02X %02X %02X %02X\n",
                        e.holds ? 1 : 0, e.q.bytes[0], e.q.bytes[1], e.q.bytes[2], e.q.bytes[3],
                        e.q.bytes[4], e.q.bytes[5]);
  if (write(1, line, static_cast<std::size_t>(n)) != n) _exit(120);
}

constexpr std::size_t RecordLength = 21;

Result ReadRecord(std::string_view line) {
  Real6 q = decimal::test::FromHex(line.substr(3, 17));
  return Result{line[1] == '1', q, 0};
}

// The stop that ended a child after its records: the report line must name the exit code.
Result ReadStop(const ChildRun& run, std::string_view rest) {
  char expected[32];
  std::snprintf(expected, sizeof expected, "Runtime error %03d at ", run.exitCode);
  if (!run.exited || run.exitCode == 0 || rest.substr(0, 21) != expected) {
    return Result{false, Real6{}, -1};
  }
  return Result{false, Real6{}, run.exitCode};
}

std::vector<Result> EvaluatedInChildren(const std::vector<Case>& cases) {
  std::vector<Result> results;
  while (results.size() < cases.size()) {
    std::size_t first = results.size();
    ChildRun run = RunInChild([&cases, first] {
      for (std::size_t i = first; i < cases.size(); ++i) {
        WriteRecord(Evaluate(cases[i].x, cases[i].y));
      }
    });
    std::string_view output = run.output;
    while (output.size() >= RecordLength && output[0] == '=' && results.size() < cases.size()) {
      results.push_back(ReadRecord(output.substr(0, RecordLength)));
      output.remove_prefix(RecordLength);
    }
    if (results.size() == cases.size()) break;
    results.push_back(ReadStop(run, output));
    // After an end that is not a stop, the cases left are not run.
    if (results.back().stop == -1) results.resize(cases.size(), results.back());
  }
  return results;
}

// ---- The model's side and the comparison -----------------------------------------------------

Result Expected(Case c) {
  formulas_model::Outcome o = formulas_model::Evaluate(c.x, c.y);
  return Result{o.holds, o.q, o.stop};
}

// After a stop nothing about the result is seen, so the stop alone is compared.
bool Same(const Result& got, const Result& want) {
  if (got.stop != 0 || want.stop != 0) return got.stop == want.stop;
  return got.holds == want.holds && got.q == want.q;
}

std::string Described(const Result& r) {
  if (r.stop == -1) return "an end other than a run-time error";
  if (r.stop != 0) return "run-time error " + std::to_string(r.stop);
  return std::string(r.holds ? "holds, q = " : "does not hold, q = ") + Show(r.q);
}

// The cases against the model; the first few that differ are printed as table entries.
void ExpectAsTheModel(const std::vector<Case>& cases) {
  std::vector<Result> got = EvaluatedInChildren(cases);
  int differing = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Result want = Expected(cases[i]);
    if (Same(got[i], want)) continue;
    if (++differing <= 10) {
      ADD_FAILURE() << "{" << Show(cases[i].x) << ", " << Show(cases[i].y)
                    << "}: Evaluate gives " << Described(got[i]) << ", the model "
                    << Described(want);
    }
  }
  EXPECT_EQ(differing, 0) << "cases that differ from the model, of " << cases.size();
}

std::vector<Case> Drawn(std::uint64_t seed, int count,
                        const std::function<Case(RandomReals&)>& next) {
  RandomReals random(seed);
  std::vector<Case> cases;
  for (int i = 0; i < count; ++i) cases.push_back(next(random));
  return cases;
}

// A value with its exponent byte in [lowest, highest]: any fraction (all ones and none among
// them), either sign.
Real6 WithExponent(RandomReals& random, int lowest, int highest) {
  Real6 v = random.Any();
  auto span = static_cast<std::uint64_t>(highest - lowest + 1);
  v.bytes[0] = static_cast<std::uint8_t>(lowest + static_cast<int>(random.Next() % span));
  return v;
}

// ---- The tests ---------------------------------------------------------------------------------

// Cases once found, pasted back in from a failure's message. The first three are x = 0.6,
// y = -5.658 (q=1.47631638), x = 1.69780, y = 4.3 (q=2.01568187) and x = 1,
// y = 0.17328679514 (q=0.11579146), as typed: their last digits turn on the rounding of one step.
const Case CasesOnceFound[] = {
    {Real6::FromBytes(0x80, 0x9A, 0x99, 0x99, 0x99, 0x19),
     Real6::FromBytes(0x83, 0x19, 0x04, 0x56, 0x0E, 0xB5)},
    {Real6::FromBytes(0x81, 0x93, 0xA9, 0x82, 0x51, 0x59),
     Real6::FromBytes(0x83, 0x9A, 0x99, 0x99, 0x99, 0x09)},
    {Real6::FromBytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00),
     Real6::FromBytes(0x7E, 0xD2, 0xF7, 0x17, 0x72, 0x31)},
};

TEST(EvaluateAgainstModelTest, CasesOnceFound) {
  ExpectAsTheModel(std::vector<Case>(std::begin(CasesOnceFound), std::end(CasesOnceFound)));
}

// Typed numbers whose q, written with eight decimals, shows the last bits of some step.
TEST(EvaluateAgainstModelTest, TypedNumbersWhoseLastDigitsTurnOnOneRounding) {
  struct Typed {
    const char* x;
    const char* y;
    const char* q;
  };
  const Typed cases[] = {
      {"0.6", "-5.658", "1.47631638"},
      {"1.69780", "4.3", "2.01568187"},
      {"1", "0.17328679514", "0.11579146"},
  };
  for (const Typed& c : cases) {
    TextToRealResult x = decimal::test::Read(c.x);
    TextToRealResult y = decimal::test::Read(c.y);
    ASSERT_TRUE(x.valid && y.valid) << c.x << " " << c.y;
    Real6 q = Evaluate(x.value, y.value).q;
    EXPECT_EQ(decimal::test::Written(q, 8), c.q) << "x=" << c.x << " y=" << c.y;
    EXPECT_EQ(q, formulas_model::Evaluate(x.value, y.value).q) << "x=" << c.x << " y=" << c.y;
  }
}

// Both branches, mostly the first: |x| from 2^-17 to 8, |y| from 2^-17 to 64.
TEST(EvaluateAgainstModelTest, OverTheConditionsRange) {
  ExpectAsTheModel(Drawn(0x5EED1201, 20000, [](RandomReals& random) {
    return Case{WithExponent(random, 0x70, 0x83), WithExponent(random, 0x70, 0x86)};
  }));
}

// Mostly the second branch: |x| from 2 to 64.
TEST(EvaluateAgainstModelTest, OverTheSecondFormulasRange) {
  ExpectAsTheModel(Drawn(0x5EED1202, 10000, [](RandomReals& random) {
    return Case{WithExponent(random, 0x82, 0x86), WithExponent(random, 0x70, 0x86)};
  }));
}

// x at -2 and 4 and a few units either side of them, with any y: -2 itself passes, 4 fails.
TEST(EvaluateAgainstModelTest, AtTheConditionsBoundaries) {
  std::vector<Real6> xs;
  for (std::int64_t k = -3; k <= 3; ++k) {
    xs.push_back(UnitsAway(MinusTwo, k));
    xs.push_back(UnitsAway(Four, k));
  }
  std::vector<Case> cases;
  RandomReals random(0x5EED1203);
  for (Real6 x : xs) {
    for (int i = 0; i < 300; ++i) {
      Real6 y = i % 4 == 0 ? WithExponent(random, 1, 0x70) : WithExponent(random, 0x70, 0x86);
      cases.push_back(Case{x, y});
    }
  }
  ExpectAsTheModel(cases);
  // The boundaries themselves, as the condition states them.
  EXPECT_TRUE(Evaluate(MinusTwo, Four).holds);
  EXPECT_FALSE(Evaluate(UnitsAway(MinusTwo, 1), Four).holds);
  EXPECT_TRUE(Evaluate(UnitsAway(Four, -1), Four).holds);
  EXPECT_FALSE(Evaluate(Four, Four).holds);
}

// y = 0, and |y| from 2^-128 up to 2^-8, below and above the sine's own threshold of 2^-21,
// with either sign and any x; some zeros carry other bytes than zeros.
TEST(EvaluateAgainstModelTest, WithYNearZero) {
  ExpectAsTheModel(Drawn(0x5EED1204, 8000, [](RandomReals& random) {
    Real6 x = WithExponent(random, random.Next() % 2 ? 0x70 : 1, 0x86);
    switch (random.Next() % 16) {
      case 0: return Case{x, Real6{}};
      case 1: return Case{x, WithExponent(random, 0, 0)};
      default: return Case{x, WithExponent(random, 1, 0x78)};
    }
  }));
}

// |y|, and |x| for the second formula, at the last magnitude the exponential accepts and a
// few units either side: from the next one upward the program stops with 205.
TEST(EvaluateAgainstModelTest, AtTheExponentialsLimits) {
  std::vector<Case> cases;
  RandomReals random(0x5EED1205);
  for (std::int64_t k = -4; k <= 4; ++k) {
    for (bool negative : {false, true}) {
      Real6 limit = UnitsAway(LastAccepted, k);
      if (negative) limit = Negated(limit);
      for (int i = 0; i < 20; ++i) {
        cases.push_back(Case{WithExponent(random, 0x70, 0x83), limit});
        cases.push_back(Case{limit, WithExponent(random, 0x70, 0x86)});
      }
    }
  }
  ExpectAsTheModel(cases);
}

// Any magnitude from 2^-128 to 64 for either number.
TEST(EvaluateAgainstModelTest, WithLargeAndSmallMagnitudes) {
  ExpectAsTheModel(Drawn(0x5EED1206, 10000, [](RandomReals& random) {
    return Case{WithExponent(random, 1, 0x86), WithExponent(random, 1, 0x86)};
  }));
}

// Far past the exponential's limit, up to the largest magnitude: always a stop.
TEST(EvaluateAgainstModelTest, FarPastTheExponentialsLimit) {
  ExpectAsTheModel(Drawn(0x5EED1207, 200, [](RandomReals& random) {
    Real6 large = WithExponent(random, 0x88, 0xFF);
    Real6 any = WithExponent(random, 0x70, 0x86);
    return random.Next() % 2 ? Case{large, any} : Case{any, large};
  }));
}

}  // namespace

}  // namespace umova::dialogue::test
