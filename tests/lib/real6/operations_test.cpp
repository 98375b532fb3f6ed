// The operations of the installed header: their values to the bit, and their failures as a
// status beside the value, in this process, never as an end of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "lib/real6/public_values.h"
#include "runtime/real6/operations.h"
#include "runtime/real6/real6_random.h"
#include "umova/real6.h"

namespace umova::public_test {

using namespace real6::test;

namespace {

using umova::Real6;
using umova::Real6Result;
using umova::Status;

// The result is stored, not the operation, so the calls in the table run while it is initialized,
// before the test body starts.
struct ResultCase {
  const char* name;
  Real6Result result;
  const char* bytes;  // the value's, byte 0 first
  Status status;
};

// The exponent byte 0x82 stands for 2^1, and 0x40 in byte 5 adds half of that: 2 * 1.5 = 3. The
// top bit of byte 5 is the sign, so 0xA0 below is a minus with a quarter: -2 * 1.25 = -2.5.
const Real6 Three = P(0x82, 0, 0, 0, 0, 0x40);
const Real6 MinusTwoAndHalf = P(0x82, 0, 0, 0, 0, 0xA0);
// An exponent byte of 0 makes the value zero whatever follows. Here the sign bit is set as well,
// to show that operations go by the exponent byte.
const Real6 ZeroWithOtherBytes = P(0, 1, 2, 3, 4, 0x85);
const Real6 OneE20 = P(0xC3, 0xAC, 0xC5, 0xEB, 0x78, 0x2D);
// The first value whose exponential is refused. The table also takes the value one unit lower,
// which still gives a result, and the negative of this one, which is refused too.
const Real6 ExpLimit = P(0x87, 0xE3, 0xC7, 0x33, 0x0F, 0x30);  // 88.029691931209526956

// A failure is expected to carry six zero bytes, not a partial result. The rounding rows rest on
// the size of a unit: from 1 to 2 it is 2^-39, so adding 2^-40 (exponent 0x59) is a tie and goes
// up, while below 1 it is 2^-40, so subtracting the same amount is exact. The two squares are
// neighbours on either side of the limit 2^127.
const ResultCase ResultCases[] = {
    {"1 / 3", umova::Div(One, Three), "7F AB AA AA AA 2A", Status::Ok},
    {"1 + 2^-40: half a unit rounds away from zero", umova::Add(One, P(0x59, 0, 0, 0, 0, 0)),
     "81 01 00 00 00 00", Status::Ok},
    {"1 - 2^-40", umova::Sub(One, P(0x59, 0, 0, 0, 0, 0)), "80 FF FF FF FF 7F", Status::Ok},
    {"x + zero keeps x's bytes", umova::Add(Two, ZeroWithOtherBytes), "82 00 00 00 00 00",
     Status::Ok},
    {"0 - 2 is -2", umova::Sub(Zero, Two), "82 00 00 00 00 80", Status::Ok},
    {"2^-128 * 0.5 underflows to zero silently", umova::Mul(Smallest, Half),
     "00 00 00 00 00 00", Status::Ok},
    {"the largest + itself", umova::Add(Largest, Largest), "00 00 00 00 00 00",
     Status::Overflow},
    {"-largest - largest", umova::Sub(MinusLargest, Largest), "00 00 00 00 00 00",
     Status::Overflow},
    {"the largest * 2", umova::Mul(Largest, Two), "00 00 00 00 00 00", Status::Overflow},
    {"sqr of C0 F9 33 F3 04 35", umova::Sqr(P(0xC0, 0xF9, 0x33, 0xF3, 0x04, 0x35)),
     "FF FE FF FF FF 7F", Status::Ok},
    {"sqr of C0 FA 33 F3 04 35", umova::Sqr(P(0xC0, 0xFA, 0x33, 0xF3, 0x04, 0x35)),
     "00 00 00 00 00 00", Status::Overflow},
    {"1 / 0", umova::Div(One, Zero), "00 00 00 00 00 00", Status::DivisionByZero},
    {"0 / 0: the divisor is looked at first", umova::Div(Zero, Zero), "00 00 00 00 00 00",
     Status::DivisionByZero},
    {"1 / a zero with other bytes", umova::Div(One, ZeroWithOtherBytes), "00 00 00 00 00 00",
     Status::DivisionByZero},
    {"0 / 5", umova::Div(Zero, P(0x83, 0, 0, 0, 0, 0x20)), "00 00 00 00 00 00", Status::Ok},
    {"the largest / 0.5", umova::Div(Largest, Half), "00 00 00 00 00 00", Status::Overflow},
    {"e^1", umova::Exp(One), "82 A3 58 54 F8 2D", Status::Ok},
    {"e^0 is 1", umova::Exp(Zero), "81 00 00 00 00 00", Status::Ok},
    {"e^88.02969193109311163", umova::Exp(P(0x87, 0xE2, 0xC7, 0x33, 0x0F, 0x30)),
     "FF A7 FF FF FF 7F", Status::Ok},
    {"e^88.029691931209526956", umova::Exp(ExpLimit), "00 00 00 00 00 00", Status::Overflow},
    {"e^-88.029691931209526956", umova::Exp(P(0x87, 0xE3, 0xC7, 0x33, 0x0F, 0xB0)),
     "00 00 00 00 00 00", Status::Overflow},
    {"e^ the largest", umova::Exp(Largest), "00 00 00 00 00 00", Status::Overflow},
    {"sqrt 4", umova::Sqrt(P(0x83, 0, 0, 0, 0, 0)), "82 00 00 00 00 00", Status::Ok},
    {"sqrt 2 is the nearest value", umova::Sqrt(Two), "81 FA 33 F3 04 35", Status::Ok},
    {"sqrt -1", umova::Sqrt(P(0x81, 0, 0, 0, 0, 0x80)), "00 00 00 00 00 00", Status::Invalid},
    {"sqrt -2^-128", umova::Sqrt(MinusSmallest), "00 00 00 00 00 00", Status::Invalid},
    {"sqrt of a zero with its sign bit set", umova::Sqrt(P(0, 0, 0, 0, 0, 0x80)),
     "00 00 00 00 00 00", Status::Ok},
};

TEST(PublicOperationsTest, TableOfResults) {
  for (const ResultCase& c : ResultCases) {
    // The value is checked on failures too, so the zero beside a failing status is part of what
    // callers may rely on.
    EXPECT_EQ(Hex(c.result.value), c.bytes) << c.name;
    EXPECT_EQ(c.result.status, c.status) << c.name;
  }
}

// As with the reals, the call is made when the table is initialized. A failing row expects the
// value 0.
struct IntegerCase {
  const char* name;
  umova::IntegerResult result;
  std::int32_t value;
  Status status;
};

// The 32-bit range is judged after rounding. 2^31 - 0.5 truncates to 2147483647, which fits, but
// rounds to 2^31, which does not. The range is not symmetric either: -2^31 is valid and 2^31 is
// Invalid. Halves go away from zero, so -2.5 gives -3.
const IntegerCase IntegerCases[] = {
    {"round 2.5", umova::Round(P(0x82, 0, 0, 0, 0, 0x20)), 3, Status::Ok},
    {"round -2.5", umova::Round(MinusTwoAndHalf), -3, Status::Ok},
    {"round 0.5", umova::Round(Half), 1, Status::Ok},
    {"trunc -2.7", umova::Trunc(P(0x82, 0xCD, 0xCC, 0xCC, 0xCC, 0xAC)), -2, Status::Ok},
    {"trunc -2^31", umova::Trunc(P(0xA0, 0, 0, 0, 0, 0x80)),
     std::numeric_limits<std::int32_t>::min(), Status::Ok},
    {"trunc 2^31", umova::Trunc(P(0xA0, 0, 0, 0, 0, 0)), 0, Status::Invalid},
    {"round 2^31 - 0.5", umova::Round(P(0x9F, 0x00, 0xFF, 0xFF, 0xFF, 0x7F)), 0, Status::Invalid},
    {"trunc 2^31 - 0.5", umova::Trunc(P(0x9F, 0x00, 0xFF, 0xFF, 0xFF, 0x7F)),
     std::numeric_limits<std::int32_t>::max(), Status::Ok},
    {"trunc 1E20", umova::Trunc(OneE20), 0, Status::Invalid},
    {"round -the largest", umova::Round(MinusLargest), 0, Status::Invalid},
};

TEST(PublicOperationsTest, TableOfIntegers) {
  for (const IntegerCase& c : IntegerCases) {
    EXPECT_EQ(c.result.value, c.value) << c.name;
    EXPECT_EQ(c.result.status, c.status) << c.name;
  }
}

TEST(PublicOperationsTest, IntegersPartsAndFunctions) {
  // There is no status here because every 32-bit integer fits exactly in the 40-bit significand.
  // The exponent 0xA0 is 2^31.
  EXPECT_EQ(Hex(umova::FromInteger(std::numeric_limits<std::int32_t>::min())), "A0 00 00 00 00 80");
  EXPECT_EQ(Hex(umova::FromInteger(0)), "00 00 00 00 00 00");
  // Int cuts towards zero and Frac keeps the sign, so the two parts add up to the operand: -2 +
  // -0.5 = -2.5.
  EXPECT_EQ(Hex(umova::Int(MinusTwoAndHalf)), "82 00 00 00 00 80");
  EXPECT_EQ(Hex(umova::Frac(MinusTwoAndHalf)), "80 00 00 00 00 80");
  EXPECT_EQ(Hex(umova::Int(P(0x80, 0x33, 0x33, 0x33, 0x33, 0xB3))), "00 00 00 00 00 00");  // -0.7
  EXPECT_EQ(Hex(umova::Sin(One)), "80 48 78 A4 6A 57");
  EXPECT_EQ(Hex(umova::Cos(One)), "80 A8 7D 40 51 0A");
  // The expected bytes are the library's exact results, not the ideal ones: the cosine of -1 is
  // two units below that of 1, and the cosine of 0 is 1 - 6 * 2^-40 instead of 1. A change that
  // makes these more accurate would still fail here.
  EXPECT_EQ(Hex(umova::Cos(P(0x81, 0, 0, 0, 0, 0x80))), "80 A6 7D 40 51 0A");
  EXPECT_EQ(Hex(umova::Cos(Zero)), "80 FA FF FF FF 7F");
  EXPECT_EQ(Hex(umova::Sin(P(0x87, 0, 0, 0, 0, 0x48))), "80 28 BC 2D A1 81");  // sin 100
  // With exponent 0xAA neighbouring values lie 4 apart, more than half a period of the sine, and
  // the result is expected to be plain zero.
  EXPECT_EQ(Hex(umova::Sin(P(0xAA, 0x21, 0xA2, 0xDA, 0x0F, 0x49))), "00 00 00 00 00 00");
}

struct OrderCase {
  Real6 a;
  Real6 b;
  umova::Order order;
};

// Among negatives the larger magnitude is the lesser, so -2 comes before -1.5. In the last row the
// left value is 1 + 2^-39 and the right 1 + 2^-7: byte 5 holds the highest fraction bits, and a
// comparison starting at byte 1 would turn the order round.
const OrderCase OrderCases[] = {
    {MinusTwo, MinusTwo, umova::Order::Equal},
    {MinusTwo, P(0x81, 0, 0, 0, 0, 0xC0), umova::Order::Less},  // -1.5
    {Zero, MinusLargest, umova::Order::Greater},
    {Zero, ZeroWithOtherBytes, umova::Order::Equal},
    // No zero is negative: the program's own comparison, which never meets such a zero,
    // would put this one below zero for its sign bit.
    {P(0, 0, 0, 0, 0, 0x80), Zero, umova::Order::Equal},
    {P(0, 0, 0, 0, 0, 0x80), MinusSmallest, umova::Order::Greater},
    {Smallest, Zero, umova::Order::Greater},
    {One, P(0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), umova::Order::Greater},
    {P(0x81, 1, 0, 0, 0, 0), P(0x81, 0, 0, 0, 0, 1), umova::Order::Less},  // byte 5 before byte 1
};

TEST(PublicOperationsTest, ComparisonsAreTheNumericOrder) {
  for (const OrderCase& c : OrderCases) {
    std::string pair = Hex(c.a) + " against " + Hex(c.b);
    // Compare and the six operators are all held to the one expected order, so they cannot
    // disagree with each other on a pair.
    EXPECT_EQ(umova::Compare(c.a, c.b), c.order) << pair;
    EXPECT_EQ(c.a == c.b, c.order == umova::Order::Equal) << pair;
    EXPECT_EQ(c.a != c.b, c.order != umova::Order::Equal) << pair;
    EXPECT_EQ(c.a < c.b, c.order == umova::Order::Less) << pair;
    EXPECT_EQ(c.a <= c.b, c.order != umova::Order::Greater) << pair;
    EXPECT_EQ(c.a > c.b, c.order == umova::Order::Greater) << pair;
    EXPECT_EQ(c.a >= c.b, c.order != umova::Order::Less) << pair;
  }
}

TEST(PublicOperationsTest, TheValueKnowsItsZeroAndSign) {
  EXPECT_TRUE(ZeroWithOtherBytes.IsZero());
  EXPECT_FALSE(ZeroWithOtherBytes.IsNegative());  // its sign bit is set
  // The smallest magnitude has exponent byte 1, not 0, so it is no zero and its sign counts.
  EXPECT_TRUE(MinusSmallest.IsNegative());
  EXPECT_FALSE(Smallest.IsZero());
  // A default value is the zero with all bytes clear; the random test below relies on the like for
  // the program's own type.
  EXPECT_EQ(Hex(Real6{}), "00 00 00 00 00 00");
}

// The header hands over the program's own results, byte for byte, whatever the operands: a
// result the program would stop on is the status of that stop.
TEST(PublicOperationsTest, ResultsAreTheProgramsOwnOnRandomOperands) {
  // The fixed seed gives the same operands on each run.
  RandomReals random(20240613);
  // On overflow only the status is compared, since the value the program's function leaves then is
  // not part of the promise. An ASSERT in here leaves the lambda, not the test, so the loop goes
  // on after a mismatch; the text in what tells which operation and operands it was.
  auto expect = [](Real6Result got, real6::Real6Reported own, const std::string& what) {
    ASSERT_EQ(got.status, own.overflow ? Status::Overflow : Status::Ok) << what;
    if (!own.overflow) {
      ASSERT_EQ(Hex(got.value), Hex(Outer(own.value))) << what;
    }
  };
  for (int i = 0; i < 100000; ++i) {
    // Real6 alone means the installed header's type in this file, so the program's type needs its
    // namespace. Outer turns a value of the program into the header's.
    real6::Real6 a;
    real6::Real6 b;
    random.Pair(a, b);
    std::string what = Hex(Outer(a)) + ", " + Hex(Outer(b));
    Real6 pa = Outer(a);
    Real6 pb = Outer(b);
    expect(umova::Add(pa, pb), Real6AddReporting(a, b), "add " + what);
    expect(umova::Sub(pa, pb), Real6SubReporting(a, b), "sub " + what);
    expect(umova::Mul(pa, pb), Real6MulReporting(a, b), "mul " + what);
    // The lambda knows overflow as the only failure and could not express DivisionByZero, so zero
    // divisors are skipped here and left to the table.
    if (!b.IsZero()) expect(umova::Div(pa, pb), Real6DivReporting(a, b), "div " + what);
    expect(umova::Exp(pa), Real6ExpReporting(a), "exp " + what);
    // Sine, cosine and fraction return a bare value with no status, so their bytes are compared
    // directly and for all operands.
    ASSERT_EQ(Hex(umova::Sin(pa)), Hex(Outer(Real6Sin(a)))) << what;
    ASSERT_EQ(Hex(umova::Cos(pa)), Hex(Outer(Real6Cos(a)))) << what;
    ASSERT_EQ(Hex(umova::Frac(pa)), Hex(Outer(Real6Frac(a)))) << what;
    real6::Real6IntegerReported rounded = Real6RoundReporting(a);
    ASSERT_EQ(umova::Round(pa).status, rounded.outOfRange ? Status::Invalid : Status::Ok) << what;
    // The value must agree even when the rounded number is out of range, so both sides have to
    // give the same one beside the failure.
    ASSERT_EQ(umova::Round(pa).value, rounded.value) << what;
    // Every zero is zero to the comparison, whatever its sign bit holds (see below).
    real6::Real6 ownA = a.IsZero() ? real6::Real6{} : a;
    real6::Real6 ownB = b.IsZero() ? real6::Real6{} : b;
    // The two enumerations are separate types and are compared by their numbers, so their
    // enumerators must keep the same numeric values.
    ASSERT_EQ(static_cast<int>(umova::Compare(pa, pb)),
              static_cast<int>(Real6Compare(ownA, ownB)))
        << what;
  }
}

}  // namespace

}  // namespace umova::public_test
