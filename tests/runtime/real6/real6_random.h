// Seeded random six-byte operands that reach the places where the arithmetic goes wrong:
// extreme exponents, zeros with garbage bytes, powers of two, all-ones fractions, pairs of
// nearly equal values.
#pragma once

#include <cstdint>
#include <random>

#include "runtime/real6/real6.h"

namespace umova::real6::test {

class RandomReals {
 public:
  explicit RandomReals(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Next() { return engine_(); }

  // Any of the interesting kinds of value.
  Real6 Any() {
    std::uint64_t bits = Next();
    Real6 r = FromBits(bits);
    switch (Next() % 9) {
      case 0: r.bytes[0] = 0; break;                                       // zero, garbage kept
      case 1: r.bytes[0] = static_cast<std::uint8_t>(1 + Next() % 3); break;  // tiny
      case 2: r.bytes[0] = static_cast<std::uint8_t>(253 + Next() % 3); break;  // huge
      case 3: r.bytes[0] = static_cast<std::uint8_t>(0x7C + Next() % 10); break;  // near 1
      case 4: r.bytes[1] = static_cast<std::uint8_t>(0xFF - Next() % 2);            // all ones
              r.bytes[2] = r.bytes[3] = r.bytes[4] = 0xFF;
              r.bytes[5] |= 0x7F;
              break;
      case 5: r.bytes[1] = r.bytes[2] = r.bytes[3] = r.bytes[4] = 0;  // a power of two
              r.bytes[5] &= 0x80;
              break;
      default: break;
    }
    return r;
  }

  // A value close to `a`: the same or a neighbouring exponent and a few low bits changed.
  Real6 Near(Real6 a) {
    Real6 r = a;
    r.bytes[0] = static_cast<std::uint8_t>(r.bytes[0] + static_cast<int>(Next() % 3) - 1);
    r.bytes[1] = static_cast<std::uint8_t>(r.bytes[1] ^ (Next() & 0xFF));
    if (Next() % 2) r.bytes[2] = static_cast<std::uint8_t>(r.bytes[2] ^ (Next() & 0x0F));
    if (Next() % 2) r.bytes[5] ^= 0x80;
    return r;
  }

  // A pair: independent, or the second near the first.
  void Pair(Real6& a, Real6& b) {
    a = Any();
    b = Next() % 3 == 0 ? Near(a) : Any();
  }

 private:
  static Real6 FromBits(std::uint64_t bits) {
    Real6 r;
    for (unsigned i = 0; i < 6; ++i) r.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return r;
  }

  std::mt19937_64 engine_;
};

}  // namespace umova::real6::test
