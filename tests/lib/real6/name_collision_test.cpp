// A program that links the library may have functions of its own with any name outside
// namespace umova. This one defines every name that an earlier static library defined for the
// linker outside that namespace, with the same signatures, each one counting its calls and
// giving a wrong answer: linked with the library, it must still get the library's own results
// and never have one of its functions called by the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/real6/public_values.h"
#include "umova/real6.h"

// The program's own types and functions, in the global namespace.
struct Real6 {
  std::uint8_t bytes[6];
};
struct DigitString {
  std::uint8_t count;
  std::uint8_t digits[12];
  int exponent;
};
struct RealText {
  std::uint8_t length;
  std::uint8_t chars[52];
};
struct TextToRealResult {
  Real6 value;
  bool valid;
  std::uint8_t left;
};
struct Integer32Read {
  bool valid;
  std::int32_t value;
  std::uint8_t position;
};

int programCalls = 0;  // calls of the program's functions below

Real6 Real6Poly(Real6 t, const Real6*, int) {
  ++programCalls;
  return t;
}
Real6 Real6OddPoly(Real6 x, const Real6*, int) {
  ++programCalls;
  return x;
}
DigitString RealDigits(Real6) {
  ++programCalls;
  return DigitString{12, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 0};
}
RealText RealToText(Real6, short) {
  ++programCalls;
  return RealText{1, {'?'}};
}
void RoundDigits(DigitString& s, int) {
  ++programCalls;
  s.count = 0;
}
Real6 ScaleByPowerOfTen(Real6 v, int) {
  ++programCalls;
  return v;
}
Real6 TenToThe(int) {
  ++programCalls;
  return Real6{{0x81, 0, 0, 0, 0, 0}};
}
Integer32Read TextToInteger32(const unsigned char*, unsigned char, unsigned char) {
  ++programCalls;
  return Integer32Read{true, 0, 0};
}
TextToRealResult TextToReal(const unsigned char*, unsigned char) {
  ++programCalls;
  return TextToRealResult{{{0x81, 0, 0, 0, 0, 0}}, true, 0};  // 1.0
}
namespace decimal {
unsigned long ScaleBits(unsigned long bits, int) {
  ++programCalls;
  return bits;
}
}  // namespace decimal
namespace real6 {
struct BitsPair {
  unsigned long first;
  unsigned long second;
};
unsigned long SinBits(unsigned long) {
  ++programCalls;
  return 0;
}
unsigned long CosBits(unsigned long) {
  ++programCalls;
  return 0;
}
unsigned long ExpBits(unsigned long) {
  ++programCalls;
  return 0;
}
unsigned long SqrtBits(unsigned long) {
  ++programCalls;
  return 0;
}
BitsPair SinCosBits(unsigned long) {
  ++programCalls;
  return BitsPair{0, 0};
}
BitsPair ExpPairBits(unsigned long, unsigned long) {
  ++programCalls;
  return BitsPair{0, 0};
}
}  // namespace real6

namespace umova::public_test {

namespace {

TEST(NameCollisionTest, TheProgramsOwnNamesLeaveTheLibrarysResultsAlone) {
  umova::TextToRealResult read = umova::TextToReal("3.99");
  EXPECT_TRUE(read.valid);
  EXPECT_EQ(Hex(read.value), "82 C3 F5 28 5C 7F");
  EXPECT_EQ(Hex(umova::TextToReal("-0.000123456789012e3").value), "7D 35 BA E9 D6 FC");
  EXPECT_EQ(umova::RealToText(read.value, 12, 8), "  3.99000000");
  EXPECT_EQ(umova::RealToText(One), " 1.0000000000E+00");
  EXPECT_EQ(umova::RealToText(P(0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A), 0, 11), "0.33333333333");
  EXPECT_EQ(Hex(umova::Sin(One)), "80 48 78 A4 6A 57");
  EXPECT_EQ(Hex(umova::Cos(One)), "80 A8 7D 40 51 0A");
  EXPECT_EQ(Hex(umova::Exp(One).value), "82 A3 58 54 F8 2D");
  EXPECT_EQ(Hex(umova::Sqrt(Two).value), "81 FA 33 F3 04 35");
  std::uint8_t record[6];
  const std::string_view number = "1e20";
  umova::TextsToRecords(&number, 1, record);
  EXPECT_EQ(record[0], 0xC3);
  char text[32];
  umova::RecordsToCharsResult written = umova::RecordsToChars(text, text + sizeof text, record, 1);
  EXPECT_EQ(std::string(text, written.ptr), " 1.0000000000E+20\n");
  EXPECT_EQ(programCalls, 0);
}

}  // namespace

}  // namespace umova::public_test
