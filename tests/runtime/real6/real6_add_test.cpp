/*
 * Pins six-byte real addition and subtraction on hand-picked operands where alignment, rounding,
 * cancellation or the exponent limits decide the result. Two tables of named cases go through one
 * shared runner, each with the reporting and the plain form of its operation. The remaining tests
 * look directly at the overflow flag and at results that cancel to zero, and put one awkward
 * difference to the model as well.
 */
#include <gtest/gtest.h>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_binary_cases.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_test_values.h"

namespace umova::real6::test {

namespace {

const BinaryCase AddCases[] = {
    {"1 + 2^-41 is ignored, 41 steps below", One, TwoToMinus41, One},
    {"1 + 2^-40: exactly half a unit rounds up", One, TwoToMinus40, R(0x81, 1, 0, 0, 0, 0)},
    {"1 + 1", One, One, Two},
    {"1.5 + 1.5 carries into the exponent", OneAndHalf, OneAndHalf, Three},
    {"all ones + half a unit rounds to the next power", R(0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F),
     R(0x58, 0, 0, 0, 0, 0), One},
    {"-x + x is zero", MinusOneAndHalf, OneAndHalf, Zero},
    {"x + 0 keeps x", Three, Zero, Three},
    {"0 + x keeps x", Zero, MinusTwo, MinusTwo},
    {"zero with garbage bytes counts as zero", R(0, 0x12, 0x34, 0x56, 0x78, 0x9A), Three, Three},
    {"2 + -1.5, signs differ", Two, MinusOneAndHalf, Half},
    {"-1.5 + 1, the first the larger", MinusOneAndHalf, One, R(0x80, 0, 0, 0, 0, 0x80)},
    {"the smaller operand on equal exponents is the first", R(0x81, 0, 0, 0, 0, 0x40),
     R(0x81, 0, 0, 0, 0, 0x80), Half},
    {"largest + -largest", Largest, MinusLargest, Zero},
};

// The unit halves just below a power of two: from 1 upward it is 2^-39, below 1 it is 2^-40. So
// 2^-40 has to be rounded when it is added to 1, but can be subtracted from it exactly.
const BinaryCase SubCases[] = {
    {"1 - 2^-40 is exact", One, TwoToMinus40, OneMinusUnit},
    {"1 - 2^-41 is ignored", One, TwoToMinus41, One},
    // 41 steps below, even a nearly doubled 2^-41 would round the difference down.
    {"1 - (2^-40 - unit) is ignored too", One, R(0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), One},
    {"40 steps below counts", One, R(0x59, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F),
     R(0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F)},
    {"x - x is zero", OneThird, OneThird, Zero},
    {"0 - y inverts the sign of y", Zero, Three, Negated(Three)},
    {"0 - -y", Zero, MinusTwo, Two},
    {"x - 0 keeps x", OneThird, Zero, OneThird},
    {"1.5 * 2^-128 - 2^-128 underflows to zero", R(0x01, 0, 0, 0, 0, 0x40), Smallest, Zero},
    // The bits of 78 81 00 00 00 00 that fall below the guard byte are lost before the
    // subtraction: the exact difference would round down to 80 FF FF FF 7F 7F.
    {"a difference one unit above the exactly rounded one", One, R(0x78, 0x81, 0, 0, 0, 0),
     R(0x80, 0, 0, 0, 0x80, 0x7F)},
    {"2^-127 - 2^-128 is exactly 2^-128", R(0x02, 0, 0, 0, 0, 0), Smallest, Smallest},
};

TEST(Real6AddTest, TableOfSums) { ExpectEveryCase(AddCases, Real6AddReporting, Real6Add); }

TEST(Real6AddTest, TableOfDifferences) {
  ExpectEveryCase(SubCases, Real6SubReporting, Real6Sub);
}

// In units of 2^-40 the operand subtracted is 2^31 + 129/256. With its last bit lost the fraction
// is 128/256, an exact half, and the difference rounds up to 2^40 - 2^31 instead of down to one
// unit less. The model must lose that bit too, or it would contradict the table.
TEST(Real6AddTest, TheDifferenceOneUnitAwayIsWhatTheModelGives) {
  EXPECT_EQ(real6_model::Sub(One, R(0x78, 0x81, 0, 0, 0, 0)).value, R(0x80, 0, 0, 0, 0x80, 0x7F));
}

TEST(Real6AddTest, OverflowIsReportedNotStopped) {
  EXPECT_TRUE(Real6AddReporting(Largest, Largest).overflow);
  EXPECT_TRUE(Real6SubReporting(MinusLargest, Largest).overflow);
  // Rounding alone carries the largest exponent over: largest + half a unit of it.
  EXPECT_TRUE(Real6AddReporting(Largest, R(0xD7, 0, 0, 0, 0, 0)).overflow);
  // 0xD6 is 2^85, only a quarter of the largest value's unit of 2^87, so nothing is rounded up.
  EXPECT_FALSE(Real6AddReporting(Largest, R(0xD6, 0, 0, 0, 0, 0)).overflow);
}

TEST(Real6AddTest, NoResultIsANegativeZero) {
  Real6 values[] = {One, MinusOne, OneThird, Negated(OneThird), Smallest, Negated(Smallest)};
  for (Real6 v : values) {
    EXPECT_EQ(Real6SubReporting(v, v).value, Zero) << real6_model::Show(v);
    EXPECT_EQ(Real6AddReporting(Negated(v), v).value, Zero) << real6_model::Show(v);
  }
}

}  // namespace

}  // namespace umova::real6::test
