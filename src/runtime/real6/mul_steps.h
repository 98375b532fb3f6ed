// The steps of the multiplication on values in their integer forms (see real6_parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/real6_parts.h"

namespace real6 {

// a * b: either operand zero gives zero; otherwise the top 48 bits of the exact 80-bit product
// of the significands, normalised by at most one left shift (a zero entering), rounded.
inline Unpacked MulUnpacked(Unpacked x, Unpacked y) {
  if (IsZero(x) || IsZero(y)) return UnpackedZero;
  Wide product = static_cast<Wide>(x.significand) * y.significand;  // 2^78 <= product < 2^80
  auto work = static_cast<std::uint64_t>(product >> 32);
  int exponent = x.exponent + y.exponent - 128;
  int unnormalised = static_cast<int>((work >> 47) ^ 1);
  return RoundWorkValue(exponent - unnormalised, x.negative != y.negative, work << unnormalised);
}

// The product of two values given as their bits (LoadBits).
inline ResultBits MulBits(std::uint64_t a, std::uint64_t b) {
  return ToResultBits(MulUnpacked(Unpack(a), Unpack(b)));
}

}  // namespace real6
