// Comparison.
//
// Method: signs first; then, for equal signs, the exponent byte followed by the 40-bit field
// as one unsigned key, the order reversed for two negative values. Since every zero is six
// zero bytes, this is the numeric order.
#include "runtime/real6/compare_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"

Real6Order Real6Compare(Real6 a, Real6 b) {
  int order = real6::CompareBits(real6::LoadBits(a), real6::LoadBits(b));
  if (order < 0) return Real6Order::Less;
  return order == 0 ? Real6Order::Equal : Real6Order::Greater;
}
