// The six-byte real: the one real type of the program.
//
// Layout, b0 at the lowest address:
//   b0      exponent byte E, bias 129; E = 0 means zero whatever the other bytes hold
//   b1..b5  a 40-bit field, b1 least significant; bit 7 of b5 is the sign (1 = negative),
//           the other 39 bits are the fraction F below an implied leading 1
// Value: (-1)^sign * 2^(E-129) * (1 + F/2^39).
// There is no infinity, no not-a-number and no negative zero; every zero is six zero bytes.
#pragma once

#include <array>
#include <cstdint>

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};

  static constexpr Real6 FromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3, std::uint8_t b4, std::uint8_t b5) {
    return Real6{{b0, b1, b2, b3, b4, b5}};
  }

  constexpr std::uint8_t Exponent() const { return bytes[0]; }
  constexpr bool IsZero() const { return bytes[0] == 0; }
  constexpr bool IsNegative() const { return (bytes[5] & 0x80) != 0; }

  friend constexpr bool operator==(const Real6&, const Real6&) = default;
};

static_assert(sizeof(Real6) == 6, "Real6 must be exactly six bytes");

// What a reporting-form operation hands back: the value, and whether it overflowed
// (the value is unspecified when it did).
struct Real6Reported {
  Real6 value;
  bool overflow;
};
