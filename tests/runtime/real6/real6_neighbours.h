// Values a given number of units in the last place from another. The magnitude is counted as
// one integer, the exponent byte above the 39 fraction bits, so that a step past an all-ones
// fraction moves on to the next exponent byte, as the values themselves run.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"

namespace umova::real6::test {

// `a` with its magnitude `units` steps further from zero (nearer for a negative count), its
// sign kept. A magnitude that falls to exponent byte 0 or below gives zero, six zero bytes;
// one past the largest stays the largest.
inline Real6 UnitsAway(Real6 a, std::int64_t units) {
  constexpr std::uint64_t fractionBits = 39;
  constexpr std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
  constexpr std::int64_t largest = (std::int64_t{255} << fractionBits) | fractionMask;
  std::uint64_t bits = a.bytes.Bits();
  std::uint64_t sign = bits & std::uint64_t{1} << 47;
  auto magnitude = static_cast<std::int64_t>((bits & 0xFF) << fractionBits |
                                             (bits >> 8 & fractionMask));
  magnitude += units;
  if (magnitude < (std::int64_t{1} << fractionBits)) return Real6{};
  if (magnitude > largest) magnitude = largest;
  auto m = static_cast<std::uint64_t>(magnitude);
  return Real6{Real6Bytes::OfBits(m >> fractionBits | (m & fractionMask) << 8 | sign)};
}

}  // namespace umova::real6::test
