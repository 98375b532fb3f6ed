// Exponential.
//
// Method: e^|x| = 2^z with z = |x| / ln 2. The nearest half-integer j/2 to z splits it into
// 2^(j div 2) * (sqrt 2 if j is odd) * 2^f with |f| <= 1/4; the series gives 2^f, sqrt 2 and
// the exponent byte do the rest, and a negative x takes the reciprocal at the end.
#include <cstdint>

#include "runtime/real6/add_steps.h"
#include "runtime/real6/div_steps.h"
#include "runtime/real6/function_forms.h"
#include "runtime/real6/integer_steps.h"
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/poly_steps.h"
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_parts.h"

namespace {

using namespace real6;

inline constexpr int TooLargeExponent = 0x88;  // z >= 128: e^|x| would reach 2^127 or more
inline constexpr ConstantDivisor Ln2Divisor = DivisorOf(Unpack(LoadBits(Ln2)));
inline constexpr Unpacked Sqrt2Unpacked = Unpack(LoadBits(Sqrt2));
inline constexpr Unpacked OneUnpacked = Unpack(LoadBits(One));

// j / 2 for 0 <= j <= 256, exactly: Real6FromLongint(j) with its exponent byte one lower,
// formed unpacked. The highest set bit of j gives the exponent, j itself the work value.
UMOVA_ALWAYS_INLINE Unpacked HalfOf(std::int32_t j) {
  if (j == 0) return UnpackedZero;
  auto magnitude = static_cast<std::uint64_t>(j);
  int top = HighestBit(magnitude);
  return Unpacked{128 + top, 0, magnitude << (47 - top)};
}

UMOVA_ALWAYS_INLINE Unpacked ExpUnpacked(Unpacked x) {
  Unpacked z = DivByConstant(Magnitude(x), Ln2Divisor);
  if (z.exponent >= TooLargeExponent) return Unpacked{OverflowExponent, 0, 0};

  // j = round(2z), between 0 and 256, 2z being z with its exponent byte one higher.
  std::int32_t j = 0;
  if (!IsZero(z)) {
    auto twice = Unpacked{z.exponent + 1, 0, z.work};
    j = static_cast<std::int32_t>(IntegerMagnitude(twice, true));
  }
  Unpacked f = AddUnpacked(z, Negated(HalfOf(j)));

  Unpacked v = PolyUnpacked(f, ExpCoefficients, 8);
  if (j % 2 == 1) v = MulUnpacked(v, Sqrt2Unpacked);
  v.exponent += j / 2;
  if (v.exponent > 255) return Unpacked{OverflowExponent, 0, 0};

  if (!IsZero(x) && IsNegative(x)) return DivUnpacked(OneUnpacked, v);
  return v;
}

}  // namespace

namespace real6 {

ResultBits ExpBits(std::uint64_t x) { return ToResultBits(ExpUnpacked(Unpack(x))); }

}  // namespace real6
