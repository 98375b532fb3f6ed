/*
 * Gives callers holding Real6 values the bit-level scaling and the table of powers.
 */
#include "runtime/decimal/steps/scale_by_power_of_ten.h"

#include "runtime/decimal/steps/ten_powers.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"

namespace umova::decimal {

using real6::LoadBits;
using real6::StoreBits;

Real6 TenToThe(int count) { return TenPowers[static_cast<unsigned>(count)]; }

ScaledReal ScaleByPowerOfTen(Real6 v, int n) {
  std::uint64_t bits = decimal::ScaleBits(LoadBits(v), n);
  // Tested before StoreBits, as NoValue marks a failure and is no real; n = 39 ends here.
  if (bits == NoValue) return ScaledReal{Real6{}, true};
  return ScaledReal{StoreBits(bits), false};
}

}  // namespace umova::decimal
