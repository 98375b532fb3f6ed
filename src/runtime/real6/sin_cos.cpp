// Sine and cosine.
//
// Method: the sine reduces x to [0, 2pi) through the fractional part of x / 2pi, folds it into
// [0, pi/2] by the symmetries sin(x - pi) = -sin x and sin(pi - x) = sin x, and evaluates the
// odd series there. The cosine is the sine of pi/2 - x, so it is not symmetric to the last bit.
// Every step is a reporting-form operation on the stored constants; none can overflow.
#include <cstdint>

#include "runtime/real6/add_steps.h"
#include "runtime/real6/compare_steps.h"
#include "runtime/real6/div_steps.h"
#include "runtime/real6/int_frac_steps.h"
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/poly_steps.h"
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"

namespace {

using namespace real6;

inline constexpr int SeriesExponent = 0x6C;  // below it, |x| < 2^-21, sin x is x
inline constexpr std::uint64_t TwoPiBits = LoadBits(TwoPi);
inline constexpr std::uint64_t PiBits = LoadBits(Pi);
inline constexpr std::uint64_t HalfPiBits = LoadBits(HalfPi);
inline constexpr std::uint64_t MinusHalfPiBits = LoadBits(MinusHalfPi);

std::uint64_t SinBits(std::uint64_t x) {
  if (ExponentOf(x) < SeriesExponent) return x;
  if (CompareBits(x & ~SignBit, TwoPiBits) >= 0) {
    std::uint64_t turns = ValueOf(DivBits(x, TwoPiBits));
    x = ValueOf(MulBits(FracBits(turns), TwoPiBits));  // keeps the sign of x
  }
  if ((x & SignBit) != 0) x = ValueOf(AddBits(x, TwoPiBits));
  bool negate = CompareBits(x, PiBits) >= 0;
  if (negate) x = ValueOf(AddBits(x, PiBits ^ SignBit));
  if (CompareBits(x, HalfPiBits) >= 0) x = ValueOf(AddBits(PiBits, x ^ SignBit));
  if (ExponentOf(x) >= SeriesExponent) x = OddPolyBits(x, SinCoefficients, 7);
  if (negate && ExponentOf(x) != 0) x ^= SignBit;
  return x;
}

}  // namespace

Real6 Real6Sin(Real6 x) { return StoreBits(SinBits(LoadBits(x))); }

Real6 Real6Cos(Real6 x) {
  std::uint64_t t = ValueOf(AddBits(LoadBits(x), MinusHalfPiBits));
  if (ExponentOf(t) != 0) t ^= SignBit;  // pi/2 - x
  return StoreBits(SinBits(t));
}
