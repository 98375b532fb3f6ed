// Exponential.
//
// Method: e^|x| = 2^z with z = |x| / ln 2. The nearest half-integer j/2 to z splits it into
// 2^(j div 2) * (sqrt 2 if j is odd) * 2^f with |f| <= 1/4; the series gives 2^f, sqrt 2 and
// the exponent byte do the rest, and a negative x takes the reciprocal at the end.
//
// Two exponentials taken together run their series side by side.
#include <algorithm>
#include <cstdint>

#include "runtime/real6/steps/checks.h"
#include "runtime/real6/steps/constants.h"
#include "runtime/real6/steps/div.h"
#include "runtime/real6/steps/functions.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/steps/poly.h"

namespace umova::real6 {

namespace {

inline constexpr int TooLargeExponent = 0x88;  // z >= 128: e^|x| would reach 2^127 or more
inline constexpr int QuarterExponent = 0x7F;     // |f| <= 1/4: f's exponent byte is at most this
inline constexpr int NegligibleExponent = 0x58;  // |f| < 2^-40: the series gives 1 itself
inline constexpr ConstantDivisor Ln2Divisor = DivisorOf(Unpack(LoadBits(Ln2)));
inline constexpr Unpacked Sqrt2Unpacked = Unpack(LoadBits(Sqrt2));

// |x| reduced: z = |x| / ln 2 split into j/2 and f, or the overflow (z >= 128, or a quotient
// past the range).
struct Reduced {
  bool overflow;
  std::int32_t j;
  Unpacked f;  // z - j/2, |f| <= 1/4
};

// A signed difference `d` of work values at exponent byte `exponent` (|d| <= 2^47), normalised
// without rounding: it has no bits below the guard byte to round.
UMOVA_ALWAYS_INLINE Unpacked Normalised(int exponent, std::int64_t d) {
  if (d == 0) return UnpackedZero;
  std::uint64_t sign = d < 0 ? SignBit : 0;
  auto magnitude = static_cast<std::uint64_t>(d < 0 ? -d : d);
  int up = 47 - HighestBit(magnitude);
  return Unpacked{exponent - up, sign, magnitude << up};
}

// z = |x| / ln 2 by the division's steps (by the constant's reciprocal, the same quotient),
// then j = round(2z) (halves up) and f = z - j/2, both from z's work value W: 2z has W at z's
// exponent byte plus one, so a unit of 2z is bit 175 - E(z) of W, j is W rounded there, and
// j/2 in the units of W is j times that bit. The subtraction z - j/2 by the addition's steps
// would be exact: j/2 and z lie within a factor of two, so their exponent bytes differ by one
// at most, the aligned operand moves one place into its guard byte and loses nothing, and the
// difference needs no rounding. So f is W - j/2, normalised. Below 1/4, j is 0 and f is z.
UMOVA_ALWAYS_INLINE Reduced Reduce(Unpacked x) {
  Unpacked z = DivByConstant(Magnitude(x), Ln2Divisor);
  if (z.exponent >= TooLargeExponent) return Reduced{true, 0, UnpackedZero};
  if (z.exponent < QuarterExponent) return Reduced{false, 0, z};  // zero included
  int unit = 175 - z.exponent;  // 40 ... 48
  std::uint64_t j = (z.work + (std::uint64_t{1} << (unit - 1))) >> unit;
  auto difference = static_cast<std::int64_t>(z.work) - static_cast<std::int64_t>(j << unit);
  return Reduced{false, static_cast<std::int32_t>(j), Normalised(z.exponent, difference)};
}

// Every term of the series lies below |f| (the last product is f times a sum below 1), so for
// |f| < 2^-40 it is 41 or more places below the final 1 and that addition ignores it: the
// series is 1 itself, f = 0 included.
UMOVA_ALWAYS_INLINE bool IsNegligible(Unpacked f) { return f.exponent <= NegligibleExponent; }

// f as Reduce gives it, its exponent byte clamped to QuarterExponent, which it never passes
// (|f| <= 1/4): a clamp that changes nothing, checked where checks are on (checks.h), and
// there for the compiler (doc/performance.md, "Clamps that change nothing").
UMOVA_ALWAYS_INLINE Unpacked InReducedRange(Unpacked f) {
  int clamped = std::min(f.exponent, QuarterExponent);
  UMOVA_CHECK(clamped == f.exponent);
  f.exponent = clamped;
  return f;
}

// 2^f by the series in f (Horner's scheme, each step rounded as one operation), for f as
// Reduce gives it.
UMOVA_ALWAYS_INLINE Unpacked SeriesOf(Unpacked f) {
  if (IsNegligible(f)) return OneUnpacked;
  return PolyUnpacked(InReducedRange(f), ExpCoefficients, 8);
}

// e^x from v = 2^f as the series gives it: times sqrt 2 (the stored constant) for an odd j,
// then 2^(j div 2) added to the exponent byte, past 255 an overflow; for a negative x the
// reciprocal of that.
UMOVA_ALWAYS_INLINE Unpacked Finish(Unpacked x, std::int32_t j, Unpacked v) {
  if (j % 2 == 1) v = MulUnpacked(v, Sqrt2Unpacked);
  v.exponent += j / 2;
  if (v.exponent > 255) return Unpacked{OverflowExponent, 0, 0};
  if (!IsZero(x) && IsNegative(x)) return DivUnpacked(OneUnpacked, v);
  return v;
}

UMOVA_ALWAYS_INLINE Unpacked ExpUnpacked(Unpacked x) {
  Reduced r = Reduce(x);
  if (r.overflow) return Unpacked{OverflowExponent, 0, 0};
  return Finish(x, r.j, SeriesOf(r.f));
}

}  // namespace

ResultBits ExpBits(std::uint64_t x) { return ToResultBits(ExpUnpacked(Unpack(x))); }

BitsPair ExpPairBits(std::uint64_t a, std::uint64_t b) {
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  Reduced rx = Reduce(x);
  Reduced ry = Reduce(y);
  if (rx.overflow || ry.overflow || IsNegligible(rx.f) || IsNegligible(ry.f)) {
    return BitsPair{ExpBits(a), ExpBits(b)};
  }
  UnpackedPair v =
      PolyPairUnpacked({InReducedRange(rx.f), InReducedRange(ry.f)}, ExpCoefficients, 8);
  return BitsPair{ToResultBits(Finish(x, rx.j, v.first)), ToResultBits(Finish(y, ry.j, v.second))};
}

}  // namespace umova::real6

