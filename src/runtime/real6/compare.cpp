// Comparison.
//
// Method: signs first; then, for equal signs, the exponent byte followed by the 40-bit field
// as one unsigned key, the order reversed for two negative values. Since every zero is six
// zero bytes, this is the numeric order.
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"

namespace {

// The exponent byte above the 40-bit field (b5 down to b1).
std::uint64_t MagnitudeKey(Real6 a) {
  std::uint64_t bits = real6::LoadBits(a);
  return (bits & 0xFF) << 40 | bits >> 8;
}

}  // namespace

Real6Order Real6Compare(Real6 a, Real6 b) {
  bool aNegative = a.IsNegative();
  if (aNegative != b.IsNegative()) return aNegative ? Real6Order::Less : Real6Order::Greater;
  if (a.IsZero() && b.IsZero()) return Real6Order::Equal;
  std::uint64_t aKey = MagnitudeKey(a);
  std::uint64_t bKey = MagnitudeKey(b);
  if (aKey == bKey) return Real6Order::Equal;
  return (aKey < bKey) != aNegative ? Real6Order::Less : Real6Order::Greater;
}
