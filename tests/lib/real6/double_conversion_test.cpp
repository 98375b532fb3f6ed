// Six-byte reals to IEEE double and back: exact one way, rounded by the six-byte rule (halves
// away from zero) the other, with overflow reported and underflow to zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "lib/real6/public_values.h"
#include "runtime/real6/real6_random.h"
#include "umova/real6.h"

namespace umova::public_test {

using namespace real6::test;

namespace {

using umova::Real6;
using umova::Status;

// The value of a six-byte real, computed apart: its significand M times 2^(E - 168).
double ValueOf(Real6 a) {
  const umova::Real6Bytes& b = a.Bytes();
  if (b[0] == 0) return 0.0;
  std::uint64_t m = 0;
  for (std::size_t i = 5; i >= 1; --i) m = m << 8 | (i == 5 ? b[i] & 0x7Fu : b[i]);
  double magnitude = std::ldexp(static_cast<double>(m | std::uint64_t{1} << 39), b[0] - 168);
  return b[5] & 0x80 ? -magnitude : magnitude;
}

// The bytes that a round trip must give back: a zero's are six zero bytes.
std::string Canonical(Real6 a) { return a.IsZero() ? Hex(Zero) : Hex(a); }

void ExpectRoundTrip(Real6 a) {
  double d = umova::ToDouble(a);
  ASSERT_EQ(d, ValueOf(a)) << Hex(a);
  umova::Real6Result back = umova::FromDouble(d);
  ASSERT_EQ(back.status, Status::Ok) << Hex(a);
  ASSERT_EQ(Hex(back.value), Canonical(a)) << Hex(a) << " as " << d;
}

TEST(DoubleConversionTest, KnownValuesAreExact) {
  EXPECT_EQ(umova::ToDouble(One), 1.0);
  EXPECT_EQ(umova::ToDouble(MinusTwo), -2.0);
  EXPECT_EQ(umova::ToDouble(Smallest), std::ldexp(1.0, -128));
  EXPECT_EQ(umova::ToDouble(Largest), std::ldexp(1.0, 127) - std::ldexp(1.0, 87));
  EXPECT_EQ(umova::ToDouble(P(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C)),  // 0.1, nearest
            0.1000000000000227373675443232059478759765625);
  EXPECT_EQ(umova::ToDouble(P(0x82, 0xC3, 0xF5, 0x28, 0x5C, 0x7F)),  // 3.99, as read
            3.99000000000160071067512035369873046875);
  // No zero is negative, whatever its other bytes hold.
  for (Real6 zero : {Zero, P(0, 0, 0, 0, 0, 0x80), P(0, 1, 2, 3, 4, 0xFF)}) {
    EXPECT_EQ(umova::ToDouble(zero), 0.0);
    EXPECT_FALSE(std::signbit(umova::ToDouble(zero)));
  }
}

TEST(DoubleConversionTest, EveryPowerOfTwoAndEveryAllOnesFractionRoundTrips) {
  for (int e = 1; e <= 255; ++e) {
    for (int sign : {0, 0x80}) {
      ExpectRoundTrip(P(e, 0, 0, 0, 0, sign));
      ExpectRoundTrip(P(e, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F | sign));
      ExpectRoundTrip(P(e, 1, 0, 0, 0, sign));  // one unit above the power of two
    }
  }
}

TEST(DoubleConversionTest, RandomValuesRoundTrip) {
  RandomReals random(1313);
  for (int i = 0; i < 1000000; ++i) ExpectRoundTrip(Outer(random.Any()));
}

struct FromDoubleCase {
  const char* name;
  double x;
  const char* bytes;
  Status status;
};

const double Unit1 = std::ldexp(1.0, -39);  // one unit in the last place from 1 to 2
const double Half1 = Unit1 / 2;
const double Smallest6 = std::ldexp(1.0, -128);
// The largest value and half a unit.
const double LargestHalfAbove = std::ldexp(1.0, 127) - std::ldexp(1.0, 86);
const double BelowSmallestTie = Smallest6 - std::ldexp(1.0, -169);  // half a unit below 2^-128

const FromDoubleCase FromDoubleCases[] = {
    // Ties go away from zero, not to the even neighbour.
    {"1 + half a unit", 1 + Half1, "81 01 00 00 00 00", Status::Ok},
    {"-(1 + half a unit)", -(1 + Half1), "81 01 00 00 00 80", Status::Ok},
    {"1 + 5 halves of a unit", 1 + 5 * Half1, "81 03 00 00 00 00", Status::Ok},
    {"just below a tie", std::nextafter(1 + Half1, 0.0), "81 00 00 00 00 00", Status::Ok},
    {"just above a tie", std::nextafter(1 + Half1, 2.0), "81 01 00 00 00 00", Status::Ok},
    {"2 - half a unit of [1, 2) carries into 2", 2 - Half1, "82 00 00 00 00 00", Status::Ok},
    {"0.1 is the nearest value", 0.1, "7D CD CC CC CC 4C", Status::Ok},
    {"-0.0", -0.0, "00 00 00 00 00 00", Status::Ok},
    // The top of the range.
    {"just below the largest's upper half", std::nextafter(LargestHalfAbove, 0.0),
     "FF FF FF FF FF 7F", Status::Ok},
    {"the largest + half a unit", LargestHalfAbove, "00 00 00 00 00 00", Status::Overflow},
    {"-(the largest + half a unit)", -LargestHalfAbove, "00 00 00 00 00 00", Status::Overflow},
    {"2^127", std::ldexp(1.0, 127), "00 00 00 00 00 00", Status::Overflow},
    {"the largest double", std::numeric_limits<double>::max(), "00 00 00 00 00 00",
     Status::Overflow},
    {"infinity", std::numeric_limits<double>::infinity(), "00 00 00 00 00 00", Status::Overflow},
    {"-infinity", -std::numeric_limits<double>::infinity(), "00 00 00 00 00 00",
     Status::Overflow},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), "00 00 00 00 00 00",
     Status::Invalid},
    {"-not a number", -std::numeric_limits<double>::quiet_NaN(), "00 00 00 00 00 00",
     Status::Invalid},
    // The bottom: below 2^-128 after rounding is zero, and no failure.
    {"2^-128", Smallest6, "01 00 00 00 00 00", Status::Ok},
    {"-2^-128", -Smallest6, "01 00 00 00 00 80", Status::Ok},
    {"half a unit below 2^-128 rounds up to it", BelowSmallestTie, "01 00 00 00 00 00",
     Status::Ok},
    {"just below that", std::nextafter(BelowSmallestTie, 0.0), "00 00 00 00 00 00", Status::Ok},
    {"-2^-129", -std::ldexp(1.0, -129), "00 00 00 00 00 00", Status::Ok},
    {"the smallest normal double", std::numeric_limits<double>::min(), "00 00 00 00 00 00",
     Status::Ok},
    {"the smallest subnormal double", -std::numeric_limits<double>::denorm_min(),
     "00 00 00 00 00 00", Status::Ok},
};

TEST(DoubleConversionTest, TableOfRoundings) {
  for (const FromDoubleCase& c : FromDoubleCases) {
    umova::Real6Result r = umova::FromDouble(c.x);
    EXPECT_EQ(Hex(r.value), c.bytes) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
  }
}

// The neighbours of a non-zero value, one unit of the 40-bit field below and above.
Real6 Step(Real6 a, int direction) {
  umova::Real6Bytes b = a.Bytes();
  std::uint64_t field = 0;
  for (std::size_t i = 5; i >= 1; --i) field = field << 8 | b[i];
  std::uint64_t sign = field & (std::uint64_t{1} << 39);
  std::uint64_t magnitude = (field & ~sign) | static_cast<std::uint64_t>(b[0]) << 39;
  magnitude = direction > 0 ? magnitude + 1 : magnitude - 1;
  b[0] = static_cast<std::uint8_t>(magnitude >> 39);
  field = (magnitude & ((std::uint64_t{1} << 39) - 1)) | sign;
  for (std::size_t i = 1; i <= 5; ++i) b[i] = static_cast<std::uint8_t>(field >> (8 * (i - 1)));
  return Real6::FromBytes(b);
}

// From any double within the range, the nearest six-byte value; of two equally near, the one
// farther from zero. Judged on the doubles of the value and its neighbours, whose differences
// from x are exact.
TEST(DoubleConversionTest, RandomDoublesGiveTheNearestValue) {
  std::mt19937_64 engine(4242);
  for (int i = 0; i < 1000000; ++i) {
    std::uint64_t bits = engine();
    int exponent = static_cast<int>(engine() % 254) - 127;  // 2^-127 ... 2^126
    double x = std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52, exponent);
    if (bits & 1) x = -x;
    umova::Real6Result r = umova::FromDouble(x);
    ASSERT_EQ(r.status, Status::Ok) << x;
    double distance = std::fabs(x - umova::ToDouble(r.value));
    for (int direction : {-1, 1}) {
      Real6 neighbour = Step(r.value, direction);
      if (neighbour.IsZero()) continue;  // beyond either end of the range
      double other = std::fabs(x - umova::ToDouble(neighbour));
      ASSERT_LE(distance, other) << x << " gave " << Hex(r.value);
      if (distance == other) {
        ASSERT_GT(std::fabs(umova::ToDouble(r.value)), std::fabs(umova::ToDouble(neighbour)))
            << x << " is a tie and gave " << Hex(r.value);
      }
    }
  }
}

}  // namespace

}  // namespace umova::public_test
