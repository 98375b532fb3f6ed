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
#include "runtime/real6/function_forms.h"
#include "runtime/real6/int_frac_steps.h"
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/poly_steps.h"
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_parts.h"

namespace {

using namespace real6;

inline constexpr int SeriesExponent = 0x6C;  // below it, |x| < 2^-21, sin x is x
inline constexpr Unpacked TwoPiUnpacked = Unpack(LoadBits(TwoPi));
inline constexpr ConstantDivisor TwoPiDivisor = DivisorOf(TwoPiUnpacked);
inline constexpr Unpacked PiUnpacked = Unpack(LoadBits(Pi));
inline constexpr Unpacked HalfPiUnpacked = Unpack(LoadBits(HalfPi));
inline constexpr Unpacked MinusHalfPiUnpacked = Unpack(LoadBits(MinusHalfPi));

UMOVA_ALWAYS_INLINE bool NotLess(Unpacked a, Unpacked b) { return CompareUnpacked(a, b) >= 0; }

// The sine of an x with |x| >= 2^-21.
UMOVA_ALWAYS_INLINE Unpacked SinOfReducible(Unpacked x) {
  if (NotLess(Magnitude(x), TwoPiUnpacked)) {
    Unpacked turns = DivByConstant(x, TwoPiDivisor);
    x = MulUnpacked(FracUnpacked(turns), TwoPiUnpacked);  // keeps the sign of x
  }
  if (!IsZero(x) && IsNegative(x)) x = AddUnpacked(x, TwoPiUnpacked);
  bool negate = NotLess(x, PiUnpacked);
  if (negate) x = AddUnpacked(x, Negated(PiUnpacked));
  if (NotLess(x, HalfPiUnpacked)) x = AddUnpacked(PiUnpacked, Negated(x));
  if (x.exponent >= SeriesExponent) x = OddPolyUnpacked(x, SinCoefficients, 7);
  if (negate && !IsZero(x)) x = Negated(x);
  return x;
}

}  // namespace

namespace real6 {

std::uint64_t SinBits(std::uint64_t x) {
  if (ExponentOf(x) < SeriesExponent) return x;
  return ToResultBits(SinOfReducible(Unpack(x)));
}

std::uint64_t CosBits(std::uint64_t x) {
  Unpacked t = Negated(AddUnpacked(Unpack(x), MinusHalfPiUnpacked));  // pi/2 - x
  if (t.exponent < SeriesExponent) return ToResultBits(t);
  return ToResultBits(SinOfReducible(t));
}

}  // namespace real6
