// Sine and cosine.
//
// Method: the sine reduces x to [0, 2pi) through the fractional part of x / 2pi, folds it into
// [0, pi/2] by the symmetries sin(x - pi) = -sin x and sin(pi - x) = sin x, and evaluates the
// odd series there. The cosine is the sine of pi/2 - x, so it is not symmetric to the last bit.
// Every step gives, to the bit, what the reporting-form operation it stands for gives on the
// stored constants, and none can overflow; the steps work on unpacked values from one to the
// next, the division by 2pi multiplies by the constant's reciprocal (the same quotient), and
// the series takes each product's rounding into the sum that follows (steps/product_sum.h).
//
// The sine and the cosine of one argument, taken together, run their series side by side.
#include <algorithm>
#include <cstdint>

#include "runtime/real6/steps/add.h"
#include "runtime/real6/steps/checks.h"
#include "runtime/real6/steps/compare.h"
#include "runtime/real6/steps/constants.h"
#include "runtime/real6/steps/div.h"
#include "runtime/real6/steps/functions.h"
#include "runtime/real6/steps/int_frac.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/steps/poly.h"

namespace umova::real6 {

namespace {

inline constexpr int SeriesExponent = 0x6C;  // below it, |x| < 2^-21, sin x is x
inline constexpr int HalfPiExponent = 0x81;  // a folded x, at most pi/2, lies below 2
inline constexpr Unpacked TwoPiUnpacked = Unpack(LoadBits(TwoPi));
inline constexpr ConstantDivisor TwoPiDivisor = DivisorOf(TwoPiUnpacked);
inline constexpr Unpacked PiUnpacked = Unpack(LoadBits(Pi));
inline constexpr Unpacked HalfPiUnpacked = Unpack(LoadBits(HalfPi));
inline constexpr Unpacked MinusHalfPiUnpacked = Unpack(LoadBits(MinusHalfPi));

UMOVA_ALWAYS_INLINE bool NotLess(Unpacked a, Unpacked b) { return CompareUnpacked(a, b) >= 0; }

// An argument folded into [0, pi/2], and whether the sine of it is to be negated.
struct Folded {
  Unpacked x;
  bool negate;
};

// x folded into [0, pi/2], for an x with |x| >= 2^-21: from |x| >= 2pi, reduced to the
// fractional part of x / 2pi times 2pi (which keeps its sign); if negative, 2pi added; from
// pi up, pi taken away and the sine to be negated; from pi/2 up, mirrored to pi - x.
UMOVA_ALWAYS_INLINE Folded Fold(Unpacked x) {
  if (NotLess(Magnitude(x), TwoPiUnpacked)) {
    Unpacked turns = DivByConstant(x, TwoPiDivisor);
    x = MulUnpacked(FracUnpacked(turns), TwoPiUnpacked);  // keeps the sign of x
  }
  if (!IsZero(x) && IsNegative(x)) x = AddUnpacked(x, TwoPiUnpacked);
  bool negate = NotLess(x, PiUnpacked);
  if (negate) x = AddUnpacked(x, Negated(PiUnpacked));
  if (NotLess(x, HalfPiUnpacked)) x = AddUnpacked(PiUnpacked, Negated(x));
  return Folded{x, negate};
}

// A folded x, its exponent byte clamped to HalfPiExponent, which it never passes (x <= pi/2):
// a clamp that changes nothing, checked where checks are on (checks.h), and there for the
// compiler (doc/performance.md, "Clamps that change nothing").
UMOVA_ALWAYS_INLINE Unpacked InFoldedRange(Unpacked x) {
  int clamped = std::min(x.exponent, HalfPiExponent);
  UMOVA_CHECK(clamped == x.exponent);
  x.exponent = clamped;
  return x;
}

// The odd series, for a folded x from 2^-21 up; a smaller one is its own sine.
UMOVA_ALWAYS_INLINE Unpacked Series(Unpacked x) {
  if (x.exponent < SeriesExponent) return x;
  return OddPolyUnpacked(InFoldedRange(x), SinCoefficients, 7);
}

// The sine of the folded x with the sign the fold asked for; a zero stays positive.
UMOVA_ALWAYS_INLINE Unpacked Signed(Unpacked sine, bool negate) {
  return negate && !IsZero(sine) ? Negated(sine) : sine;
}

// The sine of an x with |x| >= 2^-21.
UMOVA_ALWAYS_INLINE Unpacked SinOfReducible(Unpacked x) {
  Folded folded = Fold(x);
  return Signed(Series(folded.x), folded.negate);
}

// pi/2 - x, the argument of the cosine's sine.
UMOVA_ALWAYS_INLINE Unpacked CosineArgument(std::uint64_t x) {
  return Negated(AddUnpacked(Unpack(x), MinusHalfPiUnpacked));
}

}  // namespace

std::uint64_t SinBits(std::uint64_t x) {
  if (ExponentOf(x) < SeriesExponent) return x;
  return ToResultBits(SinOfReducible(Unpack(x)));
}

std::uint64_t CosBits(std::uint64_t x) {
  Unpacked t = CosineArgument(x);
  if (t.exponent < SeriesExponent) return ToResultBits(t);
  return ToResultBits(SinOfReducible(t));
}

BitsPair SinCosBits(std::uint64_t x) {
  Unpacked t = CosineArgument(x);
  // Where either is its own argument (near 0 or near pi/2), there is one series at most.
  if (ExponentOf(x) < SeriesExponent || t.exponent < SeriesExponent) {
    return BitsPair{SinBits(x), CosBits(x)};
  }
  Folded sine = Fold(Unpack(x));
  Folded cosine = Fold(t);
  if (sine.x.exponent < SeriesExponent || cosine.x.exponent < SeriesExponent) {
    return BitsPair{ToResultBits(Signed(Series(sine.x), sine.negate)),
                    ToResultBits(Signed(Series(cosine.x), cosine.negate))};
  }
  UnpackedPair series = OddPolyPairUnpacked({InFoldedRange(sine.x), InFoldedRange(cosine.x)},
                                            SinCoefficients, 7);
  return BitsPair{ToResultBits(Signed(series.first, sine.negate)),
                  ToResultBits(Signed(series.second, cosine.negate))};
}

}  // namespace umova::real6

