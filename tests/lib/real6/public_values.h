// Values for the tests of the installed library's header, and the way to the program's own
// values and back, to hold the two side by side.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "lib/real6/bridge.h"
#include "umova/real6.h"

namespace umova::public_test {

constexpr umova::Real6 P(int b0, int b1, int b2, int b3, int b4, int b5) {
  return umova::Real6::FromBytes({static_cast<std::uint8_t>(b0), static_cast<std::uint8_t>(b1),
                                  static_cast<std::uint8_t>(b2), static_cast<std::uint8_t>(b3),
                                  static_cast<std::uint8_t>(b4), static_cast<std::uint8_t>(b5)});
}

inline constexpr umova::Real6 Zero = P(0, 0, 0, 0, 0, 0);
inline constexpr umova::Real6 One = P(0x81, 0, 0, 0, 0, 0);
inline constexpr umova::Real6 Two = P(0x82, 0, 0, 0, 0, 0);
inline constexpr umova::Real6 MinusTwo = P(0x82, 0, 0, 0, 0, 0x80);
inline constexpr umova::Real6 Half = P(0x80, 0, 0, 0, 0, 0);
inline constexpr umova::Real6 Largest = P(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F);
inline constexpr umova::Real6 MinusLargest = P(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
inline constexpr umova::Real6 Smallest = P(0x01, 0, 0, 0, 0, 0);  // 2^-128
inline constexpr umova::Real6 MinusSmallest = P(0x01, 0, 0, 0, 0, 0x80);

// The same bytes as the program's own value, and back, as the library itself takes them.
using bridge::Inner;
using bridge::Outer;

// "82 C3 F5 28 5C 7F", byte 0 first.
inline std::string Hex(umova::Real6 a) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : a.Bytes()) {
    if (!text.empty()) text += ' ';
    text += Digits[b >> 4];
    text += Digits[b & 0xF];
  }
  return text;
}

}  // namespace umova::public_test

namespace umova {

// Lets test failures show a value as its bytes.
inline void PrintTo(const Real6& a, std::ostream* os) { *os << public_test::Hex(a); }

inline std::ostream& operator<<(std::ostream& os, Status status) {
  return os << "Status " << static_cast<int>(status);
}

}  // namespace umova
