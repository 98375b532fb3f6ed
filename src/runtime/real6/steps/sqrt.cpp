// Square root.
//
// Method: with the exponent made even, the root of the significand is the integer square root
// of M * 2^41 (or 2^42), taken bit by bit: 41 bits whose lowest is the rounding bit. No root
// of a 40-bit significand lies exactly half-way, so this is the exactly rounded root; it never
// overflows or underflows.
#include <cstdint>

#include "runtime/real6/steps/functions.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6 {

namespace {

// The integer part of the square root of n, one result bit at a time from the top.
std::uint64_t IntegerSquareRoot(Wide n) {
  Wide root = 0;
  Wide bit = Wide{1} << 82;  // the highest power of four not above 2^83
  while (bit > n) bit >>= 2;
  while (bit != 0) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<std::uint64_t>(root);
}

}  // namespace

std::uint64_t SqrtBits(std::uint64_t a) {
  Unpacked u = Unpack(a);
  if (u.exponent == 0) return 0;
  int power = u.exponent - 129;  // a = (M / 2^39) * 2^power
  int odd = power & 1;
  // sqrt(M * 2^(39 + odd) / 2^78) * 2^40 = sqrt(M * 2^(41 + odd)): 2^40 <= root < 2^41.
  std::uint64_t root = IntegerSquareRoot(static_cast<Wide>(u.work >> 8) << (41 + odd));
  std::uint64_t significand = (root >> 1) + (root & 1);
  int exponent = (power - odd) / 2 + 129;
  int carry = static_cast<int>(significand >> 40);  // 2^40 becomes 2^39
  return Pack(exponent + carry, 0, (significand >> carry) << 8);
}

}  // namespace umova::real6

