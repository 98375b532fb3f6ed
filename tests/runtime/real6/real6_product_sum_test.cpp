// A coefficient plus a pending product must be, to the bit, the product rounded and then the
// sum rounded. The cases sit where the one-shift forms begin and end: coefficients whose sum
// with the largest or smallest product just stays in place, just carries, or whose difference
// just stays in place, at every distance, with the products at the ends of their range.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/real6/real6_random.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/product_sum.h"

namespace umova::real6::test {

namespace {

using real6::Unpacked;

constexpr std::uint64_t Top = std::uint64_t{1} << 47;
constexpr std::uint64_t Limit = std::uint64_t{1} << 48;
constexpr std::uint64_t AllOnes = Limit - 256;  // the largest work value

// A work value from a significand M (2^39 <= M < 2^40).
constexpr std::uint64_t WorkOf(std::uint64_t m) { return m << 8; }

std::string Show(Unpacked u) {
  std::ostringstream s;
  s << "{0x" << std::hex << u.exponent << ", " << (u.sign ? "SignBit" : "0") << ", 0x" << u.work
    << "}";
  return s.str();
}

// The whole work value counts, the leading 1 included, which the packed bits leave out: a sum
// goes on into the next product of a series unpacked.
bool Same(Unpacked a, Unpacked b) {
  if (real6::IsZero(a) || real6::IsZero(b)) return real6::IsZero(a) && real6::IsZero(b);
  return a.exponent == b.exponent && a.sign == b.sign && a.work == b.work;
}

// c + x * y both ways; on a difference, the case as it can be pasted back into a table.
void ExpectSameSum(Unpacked c, Unpacked x, Unpacked y) {
  Unpacked expected = real6::AddUnpacked(real6::MulUnpacked(x, y), c);
  Unpacked got = real6::AddToProduct(c, real6::ProductOf(x, y));
  EXPECT_TRUE(Same(got, expected)) << "c = " << Show(c) << ", x = " << Show(x) << ", y = "
                                   << Show(y) << ": " << Show(got) << " for " << Show(expected);
}

// Products at the ends of their range: the largest, the smallest with and without the
// normalising shift, the largest that needs it, and one that rounds up to the next power.
struct ProductFactors {
  std::uint64_t x;
  std::uint64_t y;
};
const ProductFactors Extremes[] = {
    {AllOnes, AllOnes},                           // the largest product
    {Top, Top},                                   // 2^46: the smallest, shifted once
    {Top, AllOnes},                               // just below 2^47: the largest shifted
    {WorkOf(0xB504F32C29), WorkOf(0xB504F33BCB)},  // just above 2^79: the smallest unshifted
    {WorkOf(0x8000000001), WorkOf(0xFFFFFFFFFE)},  // just below 2^79, rounding up to 2^47
    {WorkOf(0xC000000001), WorkOf(0xAAAAAAAAAB)},
};

// Coefficient work values around the places where each form starts to hold at distance n:
// a sum in place up to 2^48 - 2^(48-n), a sum that always carries from 2^48 - 2^(46-n), a
// difference in place from 2^47 + 2^(48-n); and a few units either side of each.
std::vector<std::uint64_t> CoefficientsNear(int n) {
  std::vector<std::uint64_t> edges = {Limit - (Limit >> n), Limit - (Limit >> (n + 2)),
                                      Top + (Limit >> n), Top, AllOnes, Top + 256};
  std::vector<std::uint64_t> works;
  for (std::uint64_t edge : edges) {
    for (int units = -3; units <= 3; ++units) {
      std::uint64_t w = edge + static_cast<std::uint64_t>(units) * 256;
      if (w >= Top && w < Limit) works.push_back(w);
    }
  }
  return works;
}

TEST(Real6ProductSumTest, EveryDistanceAtTheEdgesOfEachForm) {
  for (int n = -1; n <= 18; ++n) {
    for (std::uint64_t cWork : CoefficientsNear(n < 1 ? 1 : n)) {
      for (const ProductFactors& f : Extremes) {
        for (std::uint64_t cSign : {std::uint64_t{0}, real6::SignBit}) {
          for (std::uint64_t ySign : {std::uint64_t{0}, real6::SignBit}) {
            Unpacked x{0x80, 0, f.x};
            Unpacked y{0x80, ySign, f.y};
            Unpacked c{0x80 + n, cSign, cWork};  // the product stands at exponent byte 80h
            ExpectSameSum(c, x, y);
            ExpectSameSum(c, y, x);
          }
        }
      }
    }
  }
}

// The ends of the exponent range: a product that underflows, or rounds to the smallest
// exponent; a coefficient whose carry would overflow; zero operands.
TEST(Real6ProductSumTest, TheEndsOfTheExponentRange) {
  const Unpacked zero{0, 0, Top};
  for (const ProductFactors& f : Extremes) {
    for (int productExponent : {-3, 0, 1, 2, 3}) {
      for (int n : {1, 3, 9, 15}) {
        Unpacked x{productExponent + 0x40, 0, f.x};
        Unpacked y{0x40, 0, f.y};
        if (productExponent + n < 1) continue;
        for (std::uint64_t cWork : {AllOnes, Top, Top + 0x100000000}) {
          ExpectSameSum(Unpacked{productExponent + n, 0, cWork}, x, y);
          ExpectSameSum(Unpacked{productExponent + n, real6::SignBit, cWork}, x, y);
        }
      }
    }
    Unpacked x{0x80, 0, f.x};
    for (int e : {250, 254, 255}) {
      ExpectSameSum(Unpacked{e, 0, AllOnes}, x, Unpacked{e - 5, 0, f.y});
    }
    ExpectSameSum(Unpacked{0x90, 0, AllOnes}, zero, x);
    ExpectSameSum(Unpacked{0x90, 0, AllOnes}, x, zero);
    ExpectSameSum(zero, x, Unpacked{0x80, 0, f.y});
  }
}

// Seeded random operands, the coefficient's significand often near 1 or 2 and the distance
// mostly inside the range of the one-shift forms.
TEST(Real6ProductSumTest, RandomOperands) {
  RandomReals random(0x5EED5113);
  for (int i = 0; i < 400000; ++i) {
    auto work = [&] { return (random.Next() & (Limit - 1) & ~std::uint64_t{0xFF}) | Top; };
    std::uint64_t cWork = work();
    if (i % 4 == 1) cWork |= Limit - (Limit >> (1 + random.Next() % 20));  // near 2
    if (i % 4 == 2) cWork &= Top | ((Limit >> (2 + random.Next() % 20)) - 256);  // near 1
    int n = static_cast<int>(random.Next() % 20) - 2;
    Unpacked x{0x70 + static_cast<int>(random.Next() % 32), random.Next() & real6::SignBit, work()};
    Unpacked y{0x90 - static_cast<int>(random.Next() % 32), random.Next() & real6::SignBit, work()};
    Unpacked c{x.exponent + y.exponent - 128 + n, random.Next() & real6::SignBit, cWork};
    ExpectSameSum(c, x, y);
    if (HasFailure()) return;
  }
}

}  // namespace

}  // namespace umova::real6::test
