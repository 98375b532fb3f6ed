// Square root.
//
// Method: with the exponent made even, the root of the significand M (2^39 <= M < 2^40) is
// R = floor(sqrt(N)) for N = M * 2^41, or M * 2^42 for an odd power, so that 2^40 <= R < 2^41:
// 40 significant bits and below them the rounding bit. No root of a 40-bit significand lies
// exactly half-way (R odd and sqrt(N) = R would make N = R^2 odd, but N is even; and where
// sqrt(N) is not an integer, something lies below the rounding bit), so rounding on that one
// bit is the exactly rounded root. It never overflows or underflows.
//
// R is found from the hardware's double square root s of N, corrected once:
// - N is a double exactly (M has 40 significant bits; the power of two only moves them).
// - R <= sqrt(N) < R + 1, and R and R + 1 are integers below 2^53, so doubles. The double
//   square root is correctly rounded (IEEE 754, in every rounding mode), and a correctly
//   rounded result lies on the same side of every double as the exact one, so
//   R <= s <= R + 1.
// - s cut to an integer is therefore R, or R + 1 when s is R + 1 itself; then its square
//   exceeds N, and one less is R.
// - N - r^2 for r in {R, R + 1} lies between -(2R + 1) and N - R^2 <= 2R, so below 2^42 in
//   magnitude: the low 64 bits of N and of r^2 give it exactly as a signed 64-bit difference.
#include <cmath>
#include <cstdint>

#include "runtime/real6/steps/functions.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6 {

namespace {

// floor(sqrt(m * 2^shift)) for 2^39 <= m < 2^40 and a shift of 41 or 42.
std::uint64_t FloorSquareRoot(std::uint64_t m, int shift) {
  double n = static_cast<double>(static_cast<std::int64_t>(m)) * (shift == 41 ? 0x1p41 : 0x1p42);
  auto r = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::sqrt(n)));
  auto difference = static_cast<std::int64_t>((m << shift) - r * r);  // N - r^2, exactly
  return difference < 0 ? r - 1 : r;
}

}  // namespace

std::uint64_t SqrtBits(std::uint64_t a) {
  Unpacked u = Unpack(a);
  if (u.exponent == 0) return 0;
  int power = u.exponent - 129;  // a = (M / 2^39) * 2^power
  int odd = power & 1;
  // sqrt(M * 2^(39 + odd) / 2^78) * 2^40 = sqrt(M * 2^(41 + odd)): 2^40 <= root < 2^41.
  std::uint64_t root = FloorSquareRoot(u.work >> 8, 41 + odd);
  std::uint64_t significand = (root >> 1) + (root & 1);
  int exponent = (power - odd) / 2 + 129;
  int carry = static_cast<int>(significand >> 40);  // 2^40 becomes 2^39
  return Pack(exponent + carry, 0, (significand >> carry) << 8);
}

}  // namespace umova::real6
