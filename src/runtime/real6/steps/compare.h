// Comparison: the steps on values in their integer form (see steps/parts.h) and
// Real6Compare (see operations.h).
//
// Method: signs first; then, for equal signs, the exponent byte followed by the 40-bit field
// as one unsigned key, the order reversed for two negative values. For the values that the
// arithmetic computes, whose zeros are six zero bytes, this is the numeric order. A zero whose
// sign bit is set (which only an operand handed back as it came can be, see real6.h) counts as
// negative: below zero and above every negative value.
#pragma once

#include <cstdint>

#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"

namespace umova::real6 {

// The exponent byte above the 40-bit field (b5 down to b1).
UMOVA_ALWAYS_INLINE std::uint64_t MagnitudeKey(std::uint64_t bits) {
  return (bits & 0xFF) << 40 | bits >> 8;
}

// -1, 0 or 1 as a is less than, equal to or greater than b: signs first; for equal signs the
// exponent byte and then the 40-bit field, the order reversed for two negative values.
UMOVA_ALWAYS_INLINE int CompareBits(std::uint64_t a, std::uint64_t b) {
  bool aNegative = (a & SignBit) != 0;
  bool bNegative = (b & SignBit) != 0;
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  if (ExponentOf(a) == 0 && ExponentOf(b) == 0) return 0;
  std::uint64_t aKey = MagnitudeKey(a);
  std::uint64_t bKey = MagnitudeKey(b);
  if (aKey == bKey) return 0;
  return (aKey < bKey) != aNegative ? -1 : 1;
}

// The same order for values that come out of the arithmetic (every zero a plain zero).
UMOVA_ALWAYS_INLINE int CompareUnpacked(Unpacked a, Unpacked b) {
  bool aNegative = !IsZero(a) && IsNegative(a);
  bool bNegative = !IsZero(b) && IsNegative(b);
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  if (a.exponent != b.exponent) return (a.exponent < b.exponent) != aNegative ? -1 : 1;
  if (IsZero(a) || a.work == b.work) return 0;
  return (a.work < b.work) != aNegative ? -1 : 1;
}

UMOVA_ALWAYS_INLINE Real6Order Real6Compare(Real6 a, Real6 b) {
  int order = real6::CompareBits(real6::LoadBits(a), real6::LoadBits(b));
  if (order < 0) return Real6Order::Less;
  return order == 0 ? Real6Order::Equal : Real6Order::Greater;
}

}  // namespace umova::real6
