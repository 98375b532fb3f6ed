// The arithmetic against the plain model, on seeded random operands. A failure prints the
// operands as C++ text, ready to become a table case.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_function_checks.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_random.h"
#include "runtime/real6/steps/constants.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6::test {

namespace {

using real6_model::Show;

// Rounds per test. The random series, sine and exponential tests take a quarter or an eighth of
// it, 10000 or 5000.
constexpr int Cases = 40000;

std::string Operands(const char* op, Real6 a, Real6 b) {
  return std::string(op) + "(" + Show(a) + ", " + Show(b) + ")";
}

// Where the model stops, only the overflow flag has to agree and the value is not looked at;
// otherwise the flag must be clear and the values equal. The caller owns the failure count, so
// that several operations in one test share it.
void ExpectSame(const char* op, Real6 a, Real6 b, Real6Reported got, real6_model::Outcome want,
                int& failures) {
  bool same = want.stop != 0 ? got.overflow : !got.overflow && got.value == want.value;
  // The count rises only on a mismatch, since a match returns before the increment. The first ten
  // mismatches are printed; later ones are only counted, the test having failed already.
  if (same || ++failures > 10) return;
  ADD_FAILURE() << Operands(op, a, b) << ": got " << Show(got.value)
                << (got.overflow ? " overflow" : "") << ", model " << Show(want.value)
                << (want.stop != 0 ? " stop" : "");
}

TEST(Real6AgainstModelTest, AddAndSub) {
  RandomReals random(0x5EED0001);
  int failures = 0;
  for (int i = 0; i < Cases; ++i) {
    Real6 a, b;
    random.Pair(a, b);
    ExpectSame("Real6AddReporting", a, b, Real6AddReporting(a, b), real6_model::Add(a, b),
               failures);
    ExpectSame("Real6SubReporting", a, b, Real6SubReporting(a, b), real6_model::Sub(a, b),
               failures);
  }
}

// A 40-bit significand makes an operand about 40 binary places below the other the turning point
// between rounding the result and leaving it alone. Unconstrained operands would seldom lie that
// close to it.
TEST(Real6AgainstModelTest, AddAndSubAroundTheAlignmentLimit) {
  RandomReals random(0x5EED000A);
  int failures = 0;
  for (int i = 0; i < Cases; ++i) {
    Real6 a = random.Any();
    Real6 b = random.Any();
    // At 60 or more, the first exponent byte leaves room to subtract 43: the second lies between
    // 17 and 211, so it neither wraps nor becomes the 0 that marks a zero.
    a.bytes[0] = static_cast<std::uint8_t>(60 + random.Next() % 190);
    b.bytes[0] = static_cast<std::uint8_t>(a.bytes[0] - 43 + static_cast<int>(random.Next() % 6));  // 38 ... 43 below
    // Either operand may be the small one, so both orders of alignment are covered.
    if (random.Next() % 2) std::swap(a, b);
    ExpectSame("Real6AddReporting", a, b, Real6AddReporting(a, b), real6_model::Add(a, b),
               failures);
    ExpectSame("Real6SubReporting", a, b, Real6SubReporting(a, b), real6_model::Sub(a, b),
               failures);
  }
}

TEST(Real6AgainstModelTest, Mul) {
  RandomReals random(0x5EED0002);
  int failures = 0;
  for (int i = 0; i < Cases; ++i) {
    Real6 a, b;
    random.Pair(a, b);
    ExpectSame("Real6MulReporting", a, b, Real6MulReporting(a, b), real6_model::Mul(a, b),
               failures);
  }
}

TEST(Real6AgainstModelTest, Div) {
  RandomReals random(0x5EED0003);
  int failures = 0;
  for (int i = 0; i < Cases; ++i) {
    Real6 a, b;
    random.Pair(a, b);
    // There is no quotient to compare for a zero divisor, so such pairs are passed over and
    // slightly fewer than Cases are checked.
    if (b.IsZero()) continue;
    ExpectSame("Real6DivReporting", a, b, Real6DivReporting(a, b), real6_model::Div(a, b),
               failures);
  }
}

TEST(Real6AgainstModelTest, Compare) {
  RandomReals random(0x5EED0004);
  for (int i = 0; i < Cases; ++i) {
    Real6 a, b;
    random.Pair(a, b);
    int want = real6_model::Compare(a, b);
    Real6Order got = Real6Compare(a, b);
    int gotNumber = got == Real6Order::Less ? -1 : got == Real6Order::Equal ? 0 : 1;
    ASSERT_EQ(gotNumber, want) << Operands("Real6Compare", a, b);
  }
}

TEST(Real6AgainstModelTest, IntegerConversions) {
  RandomReals random(0x5EED0005);
  for (int i = 0; i < Cases; ++i) {
    // The random shift of 0 to 31 spreads the numbers over all lengths: a shift of 28 leaves 0 to
    // 15, while a plain random word would nearly always be huge.
    auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(random.Next()) >>
                                       (random.Next() % 32));
    if (random.Next() % 2) n = -n;
    ASSERT_EQ(Real6FromLongint(n), real6_model::FromLongint(n)) << "Real6FromLongint(" << n << ")";

    Real6 a = random.Any();
    // From 0xA0 upward the magnitude is at least 2^31, so the top four of these 44 exponents
    // exercise the range check and the lowest ones give pure fractions.
    a.bytes[0] = static_cast<std::uint8_t>(0x78 + random.Next() % 0x2C);  // around 2^-9 ... 2^34
    real6_model::IntegerOutcome trunc = real6_model::Trunc(a);
    real6_model::IntegerOutcome round = real6_model::Round(a);
    Real6IntegerReported gotTrunc = Real6TruncReporting(a);
    Real6IntegerReported gotRound = Real6RoundReporting(a);
    // The two conversions are checked apart because their limits differ: 2147483647.75 truncates
    // to the largest longint, but its nearest integer is one past it.
    ASSERT_EQ(gotTrunc.outOfRange, trunc.stop != 0) << "Real6Trunc(" << Show(a) << ")";
    ASSERT_EQ(gotRound.outOfRange, round.stop != 0) << "Real6Round(" << Show(a) << ")";
    if (trunc.stop == 0) {
      ASSERT_EQ(gotTrunc.value, trunc.value) << "Real6Trunc(" << Show(a) << ")";
    }
    if (round.stop == 0) {
      ASSERT_EQ(gotRound.value, round.value) << "Real6Round(" << Show(a) << ")";
    }
  }
}

TEST(Real6AgainstModelTest, IntAndFrac) {
  RandomReals random(0x5EED0006);
  for (int i = 0; i < Cases; ++i) {
    Real6 a = random.Any();
    // Half of the values get exponents from 2^-3 to 2^42. From 2^39 up a 40-bit significand has no
    // fraction bits left, so the range runs from pure fractions to pure integers.
    if (random.Next() % 2) a.bytes[0] = static_cast<std::uint8_t>(0x7E + random.Next() % 0x2E);
    ASSERT_EQ(Real6Int(a), real6_model::Int(a)) << "Real6Int(" << Show(a) << ")";
    ASSERT_EQ(Real6Frac(a), real6_model::Frac(a)) << "Real6Frac(" << Show(a) << ")";
  }
}

// The series with tables of any coefficients, of either sign and of exponents near each
// other and far apart, so that their sums with the products take every way: in place, carrying,
// cancelling, and too far apart to meet. No value leaves the range.
TEST(Real6AgainstModelTest, PolyWithAnyCoefficients) {
  RandomReals random(0x5EED0012);
  for (int i = 0; i < Cases / 4; ++i) {
    Real6 c[9];
    int n = 1 + static_cast<int>(random.Next() % 9);
    for (int k = 0; k < n; ++k) {
      c[k] = random.Any();
      // Every third coefficient, from the first on, stays between 2^-17 and 2^-9 in magnitude,
      // while the others reach up to 2^23. This mixes near and distant exponents in one table.
      c[k].bytes[0] = static_cast<std::uint8_t>(0x70 + random.Next() % (k % 3 == 0 ? 8 : 40));
    }
    Real6 t = random.Any();
    // The magnitude of t stays below 8. The series return plain values without an overflow flag,
    // so a wider range here would need another way to compare.
    t.bytes[0] = static_cast<std::uint8_t>(0x78 + random.Next() % 12);
    std::string table;
    for (int k = 0; k < n; ++k) table += (k ? ", " : "") + Show(c[k]);
    ASSERT_EQ(Real6Poly(t, c, n), real6_model::Poly(t, c, n))
        << "Real6Poly(" << Show(t) << ", {" << table << "}, " << n << ")";
    ASSERT_EQ(Real6OddPoly(t, c, n), real6_model::OddPoly(t, c, n))
        << "Real6OddPoly(" << Show(t) << ", {" << table << "}, " << n << ")";
  }
}

// Arguments for the functions: mostly where they compute, some anywhere at all.
Real6 FunctionArgument(RandomReals& random, std::uint64_t lowest, std::uint64_t span) {
  // Three in four arguments get an exponent byte from lowest to lowest + span - 1, with sign and
  // mantissa left random. The span must not be 0, and the last exponent must not exceed 255 or the
  // cast wraps it round to tiny values.
  Real6 x = random.Any();
  if (random.Next() % 4 != 0) x.bytes[0] = static_cast<std::uint8_t>(lowest + random.Next() % span);
  return x;
}

TEST(Real6AgainstModelTest, SinAndCos) {
  RandomReals random(0x5EED0007);
  for (int i = 0; i < Cases / 4; ++i) {
    ExpectSinAndCosAsTheModel(FunctionArgument(random, 0x68, 0x48));  // 2^-25 ... 2^46
    // A failed assertion inside a helper does not end the test that called it, so the loop stops
    // here itself.
    if (HasFailure()) return;
  }
}

TEST(Real6AgainstModelTest, Exp) {
  RandomReals random(0x5EED0008);
  for (int i = 0; i < Cases / 4; ++i) {
    Real6 x = FunctionArgument(random, 0x55, 0x33);  // 2^-44 ... 2^7
    real6_model::Outcome want = real6_model::Exp(x);
    Real6Reported got = Real6ExpReporting(x);
    ASSERT_EQ(got.overflow, want.stop != 0) << "Real6Exp(" << Show(x) << ")";
    if (want.stop == 0) {
      ASSERT_EQ(got.value, want.value) << "Real6Exp(" << Show(x) << ")";
    }
  }
}

// Two exponentials taken together, each with its own overflow indication.
TEST(Real6AgainstModelTest, ExpPair) {
  RandomReals random(0x5EED000B);
  for (int i = 0; i < Cases / 8; ++i) {
    Real6 a = FunctionArgument(random, 0x55, 0x33);
    Real6 b = FunctionArgument(random, 0x55, 0x33);
    real6::BitsPair got = real6::ExpPairBits(real6::LoadBits(a), real6::LoadBits(b));
    // The count starts afresh for each pair, so the assertion below ends the test at the first
    // pair with a mismatch, after both halves have been reported.
    int failures = 0;
    ExpectSame("ExpPairBits first", a, b, real6::ToReported(got.first), real6_model::Exp(a),
               failures);
    ExpectSame("ExpPairBits second", a, b, real6::ToReported(got.second), real6_model::Exp(b),
               failures);
    ASSERT_EQ(failures, 0);
  }
}

// Arguments next to j/2 * ln 2, whose reduced argument f = z - j/2 runs through a few units
// either side of 0: below 2^-40 the series is taken as 1, from there up it is evaluated.
TEST(Real6AgainstModelTest, ExpNextToHalfIntegerMultiplesOfLn2) {
  for (std::int32_t j : {1, 2, 3, 8, 101}) {
    std::uint64_t centre =
        real6::LoadBits(Real6Mul(Real6Div(Real6FromLongint(j), Real6FromLongint(2)), real6::Ln2));
    for (int k = -300; k <= 300; ++k) {
      for (std::uint64_t sign : {std::uint64_t{0}, real6::SignBit}) {
        // Steps of 0x100 leave the low byte of the packed form alone and move the mantissa by
        // whole units. A negative k wraps modulo 2^64 in the cast, and the addition wraps back to
        // a value below the centre.
        Real6 x = real6::StoreBits((centre + static_cast<std::uint64_t>(k) * 0x100) | sign);
        real6_model::Outcome want = real6_model::Exp(x);
        Real6Reported got = Real6ExpReporting(x);
        ASSERT_FALSE(got.overflow) << "Real6Exp(" << Show(x) << ")";
        ASSERT_EQ(got.value, want.value) << "Real6Exp(" << Show(x) << ")";
      }
    }
  }
}

// The limit is one of magnitude: a large negative argument is reported as overflow too and does
// not give zero. The last accepted value is about 88.03, or 127 × ln 2, where the exponential
// reaches 2^127 and the largest exponent byte is used up.
TEST(Real6AgainstModelTest, ExpStopsExactlyFromTheLimitUpward) {
  const Real6 lastAccepted = Real6::FromBytes(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0x30);
  RandomReals random(0x5EED0009);
  for (int i = 0; i < Cases / 4; ++i) {
    Real6 x = random.Any();
    x.bytes[0] = static_cast<std::uint8_t>(0x87 + random.Next() % 2);  // 64 ... 256
    if (random.Next() % 2) x.bytes[4] = 0x0F;                          // close to the limit
    // With exponent byte 0x87 and both upper mantissa bytes set like this, only the three low
    // bytes decide on which side of the limit x falls. The sign bit is kept.
    if (random.Next() % 2) x.bytes[5] = static_cast<std::uint8_t>(0x30 | (x.bytes[5] & 0x80));
    Real6 magnitude = x;
    magnitude.bytes[5] &= 0x7F;
    bool beyond = Real6Compare(magnitude, lastAccepted) == Real6Order::Greater;
    real6_model::Outcome want = real6_model::Exp(x);
    Real6Reported got = Real6ExpReporting(x);
    // The model is held to the written-out limit as well, so a limit that both sides had wrong in
    // the same way would still fail.
    ASSERT_EQ(want.stop != 0, beyond) << "model, Real6Exp(" << Show(x) << ")";
    ASSERT_EQ(got.overflow, beyond) << "Real6Exp(" << Show(x) << ")";
    if (!beyond) {
      ASSERT_EQ(got.value, want.value) << "Real6Exp(" << Show(x) << ")";
    }
  }
}

}  // namespace

}  // namespace umova::real6::test
