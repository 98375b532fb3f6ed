// The decimal text of the installed header: numbers read as the program reads them, with how
// much of the text they used, and written in a field as the program's write statement does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "lib/real6/public_values.h"
#include "runtime/decimal/decimal.h"
#include "runtime/real6/bits.h"
#include "umova/real6.h"

namespace umova::public_test {

namespace {

using umova::Real6;

struct ReadCase {
  std::string text;
  bool valid;
  std::size_t used;
  const char* bytes;
};

const ReadCase ReadCases[] = {
    {"3.99", true, 4, "82 C3 F5 28 5C 7F"},
    {"-2", true, 2, "82 00 00 00 00 80"},
    {" 5", true, 2, "83 00 00 00 00 20"},  // one blank may stand first
    {"1.5x", true, 3, "81 00 00 00 00 40"},
    {"1,5", true, 1, "81 00 00 00 00 00"},
    {"1Ex", true, 2, "81 00 00 00 00 00"},  // an exponent of no digits is 0
    {"1E20", true, 4, "C3 AC C5 EB 78 2D"},
    {"1.0E20", true, 6, "C3 AD C5 EB 78 2D"},  // not correctly rounded: one unit above
    {"1e$A", true, 4, "A2 00 00 F9 02 15"},
    {".", true, 1, "00 00 00 00 00 00"},
    {"-0", true, 2, "00 00 00 00 00 00"},
    {"1e-63", true, 5, "00 00 00 00 00 00"},
    {"", false, 0, "00 00 00 00 00 00"},
    {"abc", false, 0, "00 00 00 00 00 00"},
    {"-", false, 0, "00 00 00 00 00 00"},
    {"1E", false, 0, "00 00 00 00 00 00"},
    {"2e38", false, 0, "00 00 00 00 00 00"},
    {"1e64", false, 0, "00 00 00 00 00 00"},
    {"0e39", false, 0, "00 00 00 00 00 00"},
    {"1." + std::string(40, '1'), false, 0, "00 00 00 00 00 00"},
    // Texts beyond 255 characters: a number that ends within them stands.
    {std::string(254, '0') + "1", true, 255, "81 00 00 00 00 00"},
    {"5" + std::string(300, ' '), true, 1, "83 00 00 00 00 20"},
    {std::string(255, '0') + "1", false, 0, "00 00 00 00 00 00"},
};

TEST(PublicDecimalTextTest, TableOfReadings) {
  for (const ReadCase& c : ReadCases) {
    umova::TextToRealResult r = umova::TextToReal(c.text);
    std::string name = c.text.size() > 20 ? c.text.substr(0, 20) + "..." : c.text;
    EXPECT_EQ(r.valid, c.valid) << name;
    EXPECT_EQ(r.used, c.used) << name;
    EXPECT_EQ(Hex(r.value), c.bytes) << name;
  }
}

const Real6 OneThird = P(0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A);
const Real6 MinusOneThird = P(0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA);

struct WriteCase {
  Real6 value;
  int width;
  int decimals;
  std::string text;
};

const WriteCase WriteCases[] = {
    {One, 17, -1, " 1.0000000000E+00"},  // the defaults: the full scientific form
    {MinusOneThird, 17, -1, "-3.3333333333E-01"},
    {Zero, 17, -1, " 0.0000000000E+00"},
    {OneThird, 20, -1, "    3.3333333333E-01"},  // at most 11 digits; blanks in front
    {OneThird, 13, -1, " 3.333333E-01"},         // width - 6 digits
    {P(0x84, 0xC3, 0xF5, 0x28, 0x5C, 0x1F), 8, -1, " 1.0E+01"},  // 9.96 with 2 digits
    {OneThird, 0, -1, " 3.3E-01"},
    {OneThird, 8, 8, "0.33333333"},  // a width never cuts
    {Half, 12, 2, "        0.50"},
    {OneThird, 0, 15, "0.33333333333"},  // more than 11 decimals are 11
    {P(0x82, 0, 0, 0, 0, 0x20), 0, 0, "3"},  // 2.5, no point, halves up
    {P(0x63, 0x37, 0x41, 0x5F, 0x70, 0x89), 0, 8, "-0.00000000"},  // -1E-9 keeps its minus
    {P(0, 0, 0, 0, 0, 0x80), 17, -1, "-0.0000000000E+00"},  // a zero's sign bit is written
    {OneThird, -5, 2, "0.33"},  // a negative width adds nothing
    {OneThird, 100000, -1, std::string(32767 - 17, ' ') + " 3.3333333333E-01"},
};

// What follows a number can decide what its front means: the characters a valid reading used
// are not always a number by themselves, so they must not be read again alone.
TEST(PublicDecimalTextTest, AUsedFrontIsNotAlwaysANumberByItself) {
  struct Case {
    const char* text;
    std::size_t used;
  };
  for (Case c : {Case{"4e ", 2}, Case{"4e+x", 3}, Case{"4e$ ", 3}, Case{"1.5E- ", 5}}) {
    umova::TextToRealResult whole = umova::TextToReal(c.text);
    ASSERT_TRUE(whole.valid) << c.text;
    EXPECT_EQ(whole.used, c.used) << c.text;
    std::string front(c.text, c.used);
    EXPECT_FALSE(umova::TextToReal(front).valid) << '"' << front << "\" alone";
  }
}

// The library reads short texts on a path of its own, without a call: on texts of every kind,
// short and long, numbers and near-numbers, it gives what the program's reader gives.
TEST(PublicDecimalTextTest, ReadsEveryTextAsTheProgramReadsIt) {
  static const char* const pieces[] = {"0", "1", "7", "9", "12345", "000", ".", ".", "e", "E",
                                       "+", "-", " ", "$", "A", "x", "38", "63", "99999999"};
  std::mt19937_64 rng(20261225);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    auto count = rng() % 8;
    for (std::uint64_t k = 0; k < count; ++k) text += pieces[rng() % std::size(pieces)];
    umova::TextToRealResult library = umova::TextToReal(text);
    decimal::TextToRealResult program = decimal::TextToReal(
        reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint8_t>(text.size()));
    ASSERT_EQ(library.valid, program.valid) << "TextToReal(\"" << text << "\")";
    if (!program.valid) continue;
    ASSERT_EQ(library.used, text.size() - program.left) << "TextToReal(\"" << text << "\")";
    ASSERT_EQ(library.value.Bits(), real6::LoadBits(program.value))
        << "TextToReal(\"" << text << "\")";
  }
}

TEST(PublicDecimalTextTest, TableOfWritings) {
  for (const WriteCase& c : WriteCases) {
    EXPECT_EQ(umova::RealToText(c.value, c.width, c.decimals), c.text)
        << Hex(c.value) << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(PublicDecimalTextTest, TheDefaultsAreTheFullScientificForm) {
  EXPECT_EQ(umova::RealToText(Largest), " 1.7014118346E+38");
  EXPECT_EQ(umova::RealToText(MinusSmallest), "-2.9387358771E-39");
}

TEST(PublicDecimalTextTest, WritingIntoARangeStopsAtItsEnd) {
  char room[12];
  std::to_chars_result r = umova::RealToChars(room, room + sizeof room, Half, 12, 2);
  ASSERT_EQ(r.ec, std::errc{});
  EXPECT_EQ(std::string(room, r.ptr), "        0.50");  // exactly as long as the room
  r = umova::RealToChars(room, room + 11, Half, 12, 2);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, room + 11);
  r = umova::RealToChars(room, room + 3, One, 0, 1);
  ASSERT_EQ(r.ec, std::errc{});
  EXPECT_EQ(std::string(room, r.ptr), "1.0");
}

// A value written with 11 significant digits reads back whole, within half a unit of the
// eleventh digit (and a few units of the arithmetic's last place): the program reads its own
// scientific form, the blank in front included.
TEST(PublicDecimalTextTest, AWrittenValueReadsBackNearIt) {
  for (Real6 v : {One, OneThird, MinusOneThird, Largest, P(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C)}) {
    std::string text = umova::RealToText(v);
    umova::TextToRealResult r = umova::TextToReal(text);
    ASSERT_TRUE(r.valid) << text;
    EXPECT_EQ(r.used, text.size()) << text;
    EXPECT_NEAR(umova::ToDouble(r.value), umova::ToDouble(v), std::fabs(umova::ToDouble(v)) * 6e-11)
        << text;
  }
}

}  // namespace

}  // namespace umova::public_test
