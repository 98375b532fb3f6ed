// Small helpers for the decimal text tests: texts as std::string, values as their bytes, and
// the six-byte real nearest to a number.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/real6/real6.h"

namespace umova::decimal::test {

inline TextToRealResult Read(std::string_view text) {
  return TextToReal(reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<std::uint8_t>(text.size()));
}

inline std::string Written(Real6 v, std::int16_t d) {
  RealText t = RealToText(v, d);
  return std::string(reinterpret_cast<const char*>(t.chars), t.length);
}

// "C3 AC C5 EB 78 2D", b0 first.
inline std::string Hex(Real6 v) {
  std::string out;
  for (std::uint8_t b : v.bytes) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02X ", b);
    out += cell;
  }
  out.pop_back();
  return out;
}

inline Real6 FromHex(std::string_view hex) {
  Real6 v;
  for (unsigned i = 0; i < 6; ++i) {
    v.bytes[i] = static_cast<std::uint8_t>(std::stoul(std::string(hex.substr(3 * i, 2)), nullptr, 16));
  }
  return v;
}

// The exact value (a 40-bit significand always fits a long double).
inline long double Value(Real6 v) {
  if (v.IsZero()) return 0.0L;
  std::uint64_t field = 0;
  for (int i = 5; i >= 1; --i) field = field << 8 | v.bytes[static_cast<unsigned>(i)];
  std::uint64_t significand = (field & ((std::uint64_t{1} << 39) - 1)) | std::uint64_t{1} << 39;
  long double magnitude = std::ldexp(static_cast<long double>(significand), v.Exponent() - 168);
  return v.IsNegative() ? -magnitude : magnitude;
}

// The six-byte real nearest to x (halves away from zero); x must lie within the format's range.
inline Real6 Nearest(long double x) {
  if (x == 0) return Real6{};
  int binaryExponent = 0;
  long double fraction = std::frexp(std::fabs(x), &binaryExponent);  // [0.5, 1)
  auto significand = static_cast<std::uint64_t>(std::round(std::ldexp(fraction, 40)));
  if (significand >> 40 != 0) {
    significand >>= 1;
    ++binaryExponent;
  }
  int exponentByte = binaryExponent + 128;
  std::uint64_t field = (significand & ((std::uint64_t{1} << 39) - 1)) |
                        (x < 0 ? std::uint64_t{1} << 39 : 0);
  Real6 v;
  v.bytes[0] = static_cast<std::uint8_t>(exponentByte);
  for (unsigned i = 1; i < 6; ++i) v.bytes[i] = static_cast<std::uint8_t>(field >> (8 * (i - 1)));
  return v;
}

}  // namespace umova::decimal::test
