// Typed numbers: which texts are numbers, the value each gives and what is left behind it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "runtime/decimal/decimal_model.h"
#include "runtime/decimal/decimal_support.h"
#include "runtime/decimal/steps/text_to_integer32.h"
#include "runtime/real6/operations.h"

namespace umova::decimal::test {

namespace {

struct Accepted {
  const char* text;
  long double value;  // exact in six bytes
  int left;
};

TEST(TextToReal, AcceptsTheNumberFormsWithExactValues) {
  const Accepted cases[] = {
      {"5", 5, 0},          {"+5", 5, 0},        {"-5", -5, 0},          {" 5", 5, 0},
      {".5", 0.5, 0},       {"5.", 5, 0},        {"-.5e1", -5, 0},       {"1e3", 1000, 0},
      {"1E+03", 1000, 0},   {"1e0005", 1e5, 0},  {"1.E5", 1e5, 0},       {"00012.5000", 12.5, 0},
      {".", 0, 0},          {"-.", 0, 0},        {".E5", 0, 0},          {"-0", 0, 0},
      {"1e$A", 1e10, 0},    {"1e-63", 0, 0},     {"1e-39", 0, 0},        {"1,5", 1, 2},
      {"1.5.2", 1.5, 2},    {"12abc", 12, 3},    {"1Ex", 1, 1},          {"1e$x", 1, 1},
      {"2147483647", 2147483647.0L, 0},          {"-1.25E+2xyz", -125, 3}, {"0e38", 0, 0},
      {"1e+0", 1, 0},       {"1e-0", 1, 0},      {". 5e", 0, 3},
  };
  for (const Accepted& c : cases) {
    TextToRealResult r = Read(c.text);
    ASSERT_TRUE(r.valid) << c.text;
    EXPECT_EQ(Hex(r.value), Hex(Nearest(c.value))) << c.text;
    EXPECT_EQ(r.left, c.left) << c.text;
  }
}

TEST(TextToReal, RejectsWhatIsNotANumber) {
  const char* cases[] = {"",     "+",     "-",     " ",     "E5",    "$10",   "5e",    "5e+",
                         "x",    "1E",    "1E+",   "1e$",   "1e64",  "1e-64", "1e63",  "0e39",
                         "1.8e38", "2e38", "  5",  "+-5",   "--5",   "e",     "-e1",   "1e99999",
                         "1e2147483648", "1e$100000000", "1e$FFFFFFFFx", "1.e-"};
  for (const char* text : cases) {
    TextToRealResult r = Read(text);
    EXPECT_FALSE(r.valid) << '"' << text << '"';
  }
}

TEST(TextToReal, ZeroIsNeverNegative) {
  for (const char* text : {"-0", "-.", "-0.000", "-1e-63", "-1e-39", "-0e5"}) {
    TextToRealResult r = Read(text);
    ASSERT_TRUE(r.valid) << text;
    EXPECT_EQ(Hex(r.value), "00 00 00 00 00 00") << text;
  }
}

// 1E20 scales 1 by the table's 10^20; 1.0E20 and 10E19 scale 10 by 10^19, built as
// 10^16 × 10 × 10 × 10 with a rounding at each step, and land one unit higher.
TEST(TextToReal, ScalingFollowsThePowersOfTenNotTheExactPower) {
  EXPECT_EQ(Hex(Read("1E20").value), "C3 AC C5 EB 78 2D");
  EXPECT_EQ(Hex(Read("1.0E20").value), "C3 AD C5 EB 78 2D");
  EXPECT_EQ(Hex(Read("10E19").value), "C3 AD C5 EB 78 2D");
}

TEST(TextToReal, SmallAndLargeMagnitudes) {
  struct Case {
    std::string text;
    long double value;
    double tolerance;  // relative
  };
  const Case cases[] = {
      {"0.001", 0.00099999999999944577667L, 2e-16},
      {"1e-38", 9.9999999999916838e-39L, 2e-16},
      {std::string(38, '9'), 1.0000000000014656e38L, 2e-16},
      {std::string(39, '1'), 1.1111111111134273e38L, 2e-16},
      {"1e38", 1e38L, 1e-11},
      {"1." + std::string(38, '0'), 1.0L, 1e-11},
  };
  for (const Case& c : cases) {
    TextToRealResult r = Read(c.text);
    ASSERT_TRUE(r.valid) << c.text;
    EXPECT_NEAR(static_cast<double>(Value(r.value) / c.value), 1.0, c.tolerance) << c.text;
  }
  // The fraction digits are accumulated as one integer, which overflows near 1.7 × 10^38.
  EXPECT_FALSE(Read(std::string(39, '9')).valid);
  EXPECT_FALSE(Read("1." + std::string(39, '0')).valid);
  EXPECT_FALSE(Read("1." + std::string(40, '0')).valid);
}

// The same digits and the same n give the same value, however the exponent is spelt.
TEST(TextToReal, ExponentSpellingsThatMeetInOneValue) {
  const std::pair<const char*, const char*> same[] = {
      {"1e$A", "1e10"},        {"1E-$A", "1e-10"},       {"1E$FFFFFFFF", "0.1"},
      {"1e-$1f", "1e-31"},     {"12.5e-3", "125e-4"},    {"1e+$00000000A", "1e10"},
      {"5e-40", "0.5e-39"},    {"1E-$FFFFFFFF", "1e1"},
  };
  for (const auto& [a, b] : same) {
    TextToRealResult ra = Read(a);
    TextToRealResult rb = Read(b);
    ASSERT_TRUE(ra.valid && rb.valid) << a << " / " << b;
    EXPECT_EQ(Hex(ra.value), Hex(rb.value)) << a << " / " << b;
  }
  // The exponent is scaled in two steps below 10^-36, so this is not zero.
  EXPECT_NEAR(static_cast<double>(Value(Read(".00000000000000000000000000000000000001").value)),
              1e-38, 1e-48);
}

struct IntegerCase {
  const char* text;
  bool valid;
  std::int32_t value;
  int position;
};

TEST(TextToInteger32, SignsBasesAndLimits) {
  const IntegerCase cases[] = {
      {"", false, 0, 0},
      {"+", false, 0, 0},
      {"-", false, 0, 0},
      {"$", false, 0, 0},
      {"-$", false, 0, 0},
      {"x", true, 0, 0},
      {"$x", true, 0, 1},
      {"+x", true, 0, 1},
      {"12a", true, 12, 2},
      {"-12", true, -12, 3},
      {"2147483647", true, 2147483647, 10},
      {"2147483648", false, 0, 0},
      {"-2147483648", true, INT32_MIN, 11},
      {"-2147483649", false, 0, 0},
      {"2684354559", false, 0, 0},    // below 2^28 before its last digit, but too large
      {"26843545600", false, 0, 0},   // a further digit after 2^28
      {"0000000000000000000012", true, 12, 22},
      {"$1f", true, 31, 3},
      {"$7FFFFFFF;", true, 2147483647, 9},
      {"$FFFFFFFF", true, -1, 9},     // at the end: the bare pattern
      {"-$FFFFFFFF", true, 1, 10},
      {"$80000000", true, INT32_MIN, 9},
      {"$FFFFFFFF ", false, 0, 0},    // not at the end: the sign is checked
      {"-$80000000 ", true, INT32_MIN, 10},
      {"$80000000 ", false, 0, 0},
      {"$100000000", false, 0, 0},
      {"$000000001", true, 1, 10},
      {"-0", true, 0, 2},
  };
  for (const IntegerCase& c : cases) {
    std::string text = c.text;
    Integer32Read r = TextToInteger32(reinterpret_cast<const std::uint8_t*>(text.data()),
                                      static_cast<std::uint8_t>(text.size()), 0);
    EXPECT_EQ(r.valid, c.valid) << '"' << text << '"';
    if (!c.valid || !r.valid) continue;
    EXPECT_EQ(r.value, c.value) << '"' << text << '"';
    EXPECT_EQ(r.position, c.position) << '"' << text << '"';
  }
}

TEST(TextToInteger32, ReadsFromTheGivenPosition) {
  const std::string text = "1E-25x";
  Integer32Read r = TextToInteger32(reinterpret_cast<const std::uint8_t*>(text.data()),
                                    static_cast<std::uint8_t>(text.size()), 2);
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.value, -25);
  EXPECT_EQ(r.position, 5);
  r = TextToInteger32(reinterpret_cast<const std::uint8_t*>(text.data()),
                      static_cast<std::uint8_t>(text.size()), 6);
  EXPECT_FALSE(r.valid);
}

// `text` read from a buffer of its own size, so that a read past its end is caught under
// AddressSanitizer, against the model: the same validity and, for a number, the same value and
// the same characters left. A failure names the text as it can be pasted back.
::testing::AssertionResult ReadsAsTheModel(const std::string& text) {
  auto buffer = std::make_unique<std::uint8_t[]>(text.size());
  std::copy(text.begin(), text.end(), buffer.get());
  TextToRealResult r = TextToReal(buffer.get(), static_cast<std::uint8_t>(text.size()));
  decimal_model::Reading m = decimal_model::ReadNumber(text);
  auto failed = [&text] { return ::testing::AssertionFailure() << "Read(\"" << text << "\"): "; };
  if (r.valid != m.valid) {
    return failed() << (r.valid ? "valid, the model's not" : "not valid, the model's is");
  }
  if (!r.valid) return ::testing::AssertionSuccess();
  if (Hex(r.value) != Hex(m.value)) {
    return failed() << Hex(r.value) << " against the model's " << Hex(m.value);
  }
  if (r.left != m.left) {
    return failed() << int{r.left} << " left against the model's " << int{m.left};
  }
  return ::testing::AssertionSuccess();
}

// Texts built from the pieces of numbers, so that most are near-numbers: every one gives
// exactly what the model gives. Each text lies in a buffer of its own size, so a read past
// its end is caught under AddressSanitizer.
std::string RandomNumberText(std::mt19937_64& rng) {
  static const char* const pieces[] = {
      "0", "1", "5", "9", "99999", "12345678", "000", ".", ".", "e", "E", "+", "-", "$",
      "A", "f", "FFFFFFFF", "3", "8", "63", "64", "36", "38", "39", "x", " ", ",", "7"};
  std::string text;
  auto count = rng() % 9;
  for (std::uint64_t i = 0; i < count; ++i) text += pieces[rng() % std::size(pieces)];
  return text.substr(0, 255);
}

TEST(TextToReal, AgreesWithTheModelOnRandomNearNumbers) {
  std::mt19937_64 rng(20261222);
  int valid = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text = RandomNumberText(rng);
    ASSERT_TRUE(ReadsAsTheModel(text));
    if (decimal_model::ReadNumber(text).valid) ++valid;
  }
  EXPECT_GT(valid, 20000);  // the generator does reach the valid forms
}

TEST(TextToReal, AnyByteStringGivesAnAnswerWithinItsLength) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    auto length = static_cast<std::uint8_t>(rng() % 256);
    auto buffer = std::make_unique<std::uint8_t[]>(length);
    for (unsigned j = 0; j < length; ++j) buffer[j] = static_cast<std::uint8_t>(rng());
    if (length > 0 && rng() % 2) buffer[0] = static_cast<std::uint8_t>('0' + rng() % 10);
    TextToRealResult r = TextToReal(buffer.get(), length);
    if (r.valid) {
      EXPECT_LE(r.left, length);
    }
  }
}

// Numbers with many digits of every kind, each text in a buffer of its own size: past 2^40 the
// digits take the six-byte steps, where only some of them still count, and a run of more than
// 19 digits is read one digit at a time. Every one gives exactly what the model gives.
TEST(TextToReal, ManyDigitNumbersAgreeWithTheModel) {
  std::mt19937_64 rng(20260105);
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    if (rng() % 4 == 0) text += rng() % 2 ? "-" : "+";
    auto count = static_cast<int>(1 + rng() % 30);
    int point = static_cast<int>(rng() % static_cast<std::uint64_t>(count + 2)) - 1;
    if (rng() % 5 == 0) text += std::string(rng() % 8, '0');
    int kind = static_cast<int>(rng() % 3);  // any digits, high ones, low ones
    for (int k = 0; k < count; ++k) {
      if (k == point) text += '.';
      int digit = kind == 0 ? static_cast<int>(rng() % 10)
                            : kind == 1 ? 9 - static_cast<int>(rng() % 3) : static_cast<int>(rng() % 3);
      text += static_cast<char>('0' + digit);
    }
    if (rng() % 3 == 0) text += (rng() % 2 ? "e" : "E-") + std::to_string(rng() % 70);
    if (rng() % 6 == 0) text += "x";
    ASSERT_TRUE(ReadsAsTheModel(text));
  }
}

// The first step past 2^40 from a prefix whose tenfold value rounds to forty one bits
// (4398046511100 = 2^42 - 4 and 2199023255550 = 2^41 - 2 both do), where the digit added
// carries the sum one bit higher and the rounding must be one place coarser; with more digits
// behind, with the point among them, and with so many that they are read one at a time.
TEST(TextToReal, ADigitCarryingPastTheTenfoldValueAgreesWithTheModel) {
  for (std::string front : {"439804651110", "219902325555", "87960930222"}) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      std::string digits = front + digit;
      for (std::string text : {digits, digits + "7", digits + "123", "-" + digits + ".5",
                               digits.substr(0, 5) + "." + digits.substr(5) + "9",
                               digits + std::string(20, '3')}) {
        ASSERT_TRUE(decimal_model::ReadNumber(text).valid) << "Read(\"" << text << "\")";
        ASSERT_TRUE(ReadsAsTheModel(text));
      }
    }
  }
}

// Long digit runs: the accumulation overflows exactly where the model's does.
TEST(TextToReal, LongDigitRunsAgreeWithTheModel) {
  for (int length = 1; length <= 255; ++length) {
    for (char digit : {'1', '9'}) {
      for (const std::string& prefix : {std::string(), std::string("."), std::string("0.")}) {
        std::string text = (prefix + std::string(static_cast<std::size_t>(length), digit)).substr(0, 255);
        ASSERT_TRUE(ReadsAsTheModel(text));
      }
    }
  }
}

}  // namespace

}  // namespace umova::decimal::test
