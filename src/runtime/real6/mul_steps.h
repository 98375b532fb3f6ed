// The steps of the multiplication on values in their integer form (see real6_parts.h).
#pragma once

#include <cstdint>

#include "runtime/real6/real6_parts.h"

namespace real6 {

// The product of two values given as their bits (LoadBits); either exponent byte 0 gives zero.
inline ResultBits MulBits(std::uint64_t a, std::uint64_t b) {
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (x.exponent == 0 || y.exponent == 0) return 0;
  Wide product = static_cast<Wide>(x.significand) * y.significand;  // 2^78 <= product < 2^80
  auto work = static_cast<std::uint64_t>(product >> 32);
  int exponent = x.exponent + y.exponent - 128;
  int unnormalised = static_cast<int>((work >> 47) ^ 1);
  return RoundWorkValue(exponent - unnormalised, x.negative != y.negative, work << unnormalised);
}

}  // namespace real6
