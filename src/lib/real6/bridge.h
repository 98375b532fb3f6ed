// Between the public values (umova/real6.h) and the program's own (runtime/real6/real6.h):
// both hold the six bytes as one integer, byte 0 in its lowest bits, so a value passes from
// one to the other as that integer.
#pragma once

#include "runtime/real6/real6.h"
#include "runtime/real6/steps/parts.h"
#include "umova/real6.h"

namespace umova::bridge {

inline real6::Real6 Inner(umova::Real6 a) { return real6::StoreBits(a.Bits()); }
inline umova::Real6 Outer(real6::Real6 a) { return umova::Real6::FromBits(real6::LoadBits(a)); }

inline Real6Result Failed(Status status) { return Real6Result{umova::Real6{}, status}; }

// A result of the program's reporting forms on bits (the value, and the overflow indication
// in bit 48): its value, or Overflow with zero.
inline Real6Result FromResultBits(real6::ResultBits r) {
  bool overflow = real6::Overflowed(r);
  return Real6Result{umova::Real6::FromBits(overflow ? 0 : r),
                     overflow ? Status::Overflow : Status::Ok};
}

}  // namespace umova::bridge
