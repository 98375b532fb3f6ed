#include "tools/real6/exact_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "lib/real6/public_values.h"

namespace umova::converter::test {

namespace {

using public_test::P;

std::string Exact(umova::Real6 v) {
  char text[ExactDecimalRoom];
  return std::string(text, WriteExactDecimal(v, text));
}

TEST(ExactDecimalTest, TableOfValues) {
  EXPECT_EQ(Exact(public_test::Zero), "0");
  EXPECT_EQ(Exact(P(0, 1, 2, 3, 4, 0x85)), "0");
  EXPECT_EQ(Exact(public_test::One), "1");
  EXPECT_EQ(Exact(public_test::MinusTwo), "-2");
  EXPECT_EQ(Exact(public_test::Half), "0.5");
  EXPECT_EQ(Exact(P(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C)),
            "0.1000000000000227373675443232059478759765625");
  EXPECT_EQ(Exact(P(0x82, 0xC3, 0xF5, 0x28, 0x5C, 0x7F)),
            "3.99000000000160071067512035369873046875");
  EXPECT_EQ(Exact(public_test::Largest), "170141183460314489226776631181521715200");
  EXPECT_EQ(Exact(public_test::Smallest),
            "0.00000000000000000000000000000000000000293873587705571876992184134305561419454666"
            "389193021880377187926569604314863681793212890625");
  // The longest text: the exponent byte 1 with the lowest fraction bit set, 167 decimals.
  std::string longest = Exact(P(0x01, 0x01, 0, 0, 0, 0x80));
  EXPECT_EQ(longest.size(), ExactDecimalLongest);
  EXPECT_EQ(longest.substr(longest.size() - 12), "850830078125");
}

// Every six-byte value is a double, and the standard library writes a double's decimals
// exactly: the two must agree, once the zeros after the last digit are gone.
TEST(ExactDecimalTest, AgreesWithTheDoubleOnRandomValues) {
  std::mt19937_64 engine(77);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = engine();
    umova::Real6Bytes b;
    for (std::size_t k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
    if (b[0] == 0) b[0] = 1;
    umova::Real6 v = umova::Real6::FromBytes(b);
    char text[400];
    std::to_chars_result r = std::to_chars(text, text + sizeof text, umova::ToDouble(v),
                                           std::chars_format::fixed, 170);
    ASSERT_EQ(r.ec, std::errc{});
    std::string expected(text, r.ptr);
    expected.erase(expected.find_last_not_of('0') + 1);
    if (expected.back() == '.') expected.pop_back();
    ASSERT_EQ(Exact(v), expected) << public_test::Hex(v);
  }
}

}  // namespace

}  // namespace umova::converter::test
