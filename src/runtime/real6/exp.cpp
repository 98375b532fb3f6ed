// Exponential.
//
// Method: e^|x| = 2^z with z = |x| / ln 2. The nearest half-integer j/2 to z splits it into
// 2^(j div 2) * (sqrt 2 if j is odd) * 2^f with |f| <= 1/4; the series gives 2^f, sqrt 2 and
// the exponent byte do the rest, and a negative x takes the reciprocal at the end.
#include <cstdint>

#include "runtime/real6/add_steps.h"
#include "runtime/real6/div_steps.h"
#include "runtime/real6/integer_steps.h"
#include "runtime/real6/mul_steps.h"
#include "runtime/real6/poly_steps.h"
#include "runtime/real6/real6_constants.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

namespace {

using namespace real6;

inline constexpr int OverflowExponent = 0x88;  // z >= 128: e^|x| would reach 2^127 or more
inline constexpr std::uint64_t Ln2Bits = LoadBits(Ln2);
inline constexpr std::uint64_t Sqrt2Bits = LoadBits(Sqrt2);
inline constexpr std::uint64_t OneBits = LoadBits(One);

ResultBits ExpBits(std::uint64_t x) {
  ResultBits z = DivBits(x & ~SignBit, Ln2Bits);
  if (Overflowed(z) || ExponentOf(z) >= OverflowExponent) return OverflowBit;

  // j = round(2z), between 0 and 256, 2z being z with its exponent byte one higher; h = j / 2.
  std::int32_t j = ExponentOf(z) == 0 ? 0 : ToIntegerBits(z + 1, true).value;
  std::uint64_t h = FromLongintBits(j);
  if (ExponentOf(h) != 0) h -= 1;
  std::uint64_t f = ValueOf(AddBits(z, h ^ SignBit));

  std::uint64_t v = PolyBits(f, ExpCoefficients, 8);
  if (j % 2 == 1) v = ValueOf(MulBits(v, Sqrt2Bits));
  int exponent = ExponentOf(v) + j / 2;
  if (exponent > 255) return OverflowBit;
  v = (v & ~std::uint64_t{0xFF}) | static_cast<std::uint64_t>(exponent);

  if ((x & SignBit) != 0) return DivBits(OneBits, v);
  return v;
}

}  // namespace

Real6Reported Real6ExpReporting(Real6 x) { return ToReported(ExpBits(LoadBits(x))); }

[[gnu::noinline]] Real6 Real6Exp(Real6 x) {
  ResultBits r = ExpBits(LoadBits(x));
  if (Overflowed(r)) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return StoreBits(r);
}
