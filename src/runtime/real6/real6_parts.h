// The integer forms of a six-byte real and the one way back to bytes.
//
// A value is read once into its bits (LoadBits: one 48-bit integer) and unpacked into
// exponent, sign and 40-bit significand; the operations work on those, every result passes
// through RoundWorkValue or FinishSignificand, and it is packed once at the end (ToResultBits,
// StoreBits). Everything here is inline: these are the inner steps of every operation.
#pragma once

#include <bit>
#include <cstdint>

#include "runtime/real6/real6.h"

namespace real6 {

// The 80-bit product and the 81-bit dividend need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;

inline constexpr std::uint64_t SignificandTop = std::uint64_t{1} << 39;  // the implied 1
inline constexpr std::uint64_t WorkLimit = std::uint64_t{1} << 48;
inline constexpr std::uint64_t HalfUnit = 0x80;  // half a unit of the significand's last place

// The six bytes as one integer: b0 in bits 0..7, b5 in bits 40..47. Word by word, as the
// value is held (see Real6Bytes).
constexpr std::uint64_t WordBits(std::uint16_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    return word;
  } else {
    return static_cast<std::uint16_t>(word << 8 | word >> 8);
  }
}

constexpr std::uint64_t LoadBits(Real6 a) {
  return WordBits(a.bytes.words[0]) | WordBits(a.bytes.words[1]) << 16 |
         WordBits(a.bytes.words[2]) << 32;
}

// The inverse of LoadBits; bits above 47 are ignored.
constexpr Real6 StoreBits(std::uint64_t bits) {
  auto word = [bits](int i) { return static_cast<std::uint16_t>(WordBits(static_cast<std::uint16_t>(bits >> (16 * i)))); };
  return Real6{Real6Bytes{{word(0), word(1), word(2)}}};
}

inline constexpr std::uint64_t SignBit = std::uint64_t{1} << 47;  // bit 7 of b5 in LoadBits

inline int ExponentOf(std::uint64_t bits) { return static_cast<int>(bits & 0xFF); }

// A value as the arithmetic sees it, between the steps of an operation and from one
// operation to the next inside the functions. Exponent 0 is zero and exponent 256 or more an
// overflow; the other fields then mean nothing.
struct Unpacked {
  int exponent;               // the exponent byte, 0 ... 255
  bool negative;              // the sign bit
  std::uint64_t significand;  // M = 2^39 + F, 40 bits, the leading 1 included
};

inline constexpr Unpacked UnpackedZero{0, false, 0};
inline constexpr int OverflowExponent = 256;

inline bool IsZero(Unpacked u) { return u.exponent == 0; }
inline bool IsOverflow(Unpacked u) { return u.exponent >= OverflowExponent; }
inline Unpacked Negated(Unpacked u) { return Unpacked{u.exponent, !u.negative, u.significand}; }

// `bits` as LoadBits gives them.
constexpr Unpacked Unpack(std::uint64_t bits) {
  std::uint64_t field = bits >> 8;  // bit 39 of the field is the sign, where the implied 1 goes
  return Unpacked{static_cast<int>(bits & 0xFF), (field & SignificandTop) != 0,
                  field | SignificandTop};
}

// The bits (as LoadBits gives them) of exponent byte `exponent` (1 ... 255), the sign and the
// 39 fraction bits of the 40-bit `significand` (its bit 39 is the implied 1, not stored).
constexpr std::uint64_t Pack(int exponent, bool negative, std::uint64_t significand) {
  std::uint64_t field = (significand & (SignificandTop - 1)) | (negative ? SignificandTop : 0);
  return field << 8 | static_cast<std::uint64_t>(exponent);
}

inline constexpr Real6 Zero{};

// A reporting-form result as one integer: the bits of the value (LoadBits) and, in bit 48,
// the overflow indication. The operations carry results in this form and build the
// Real6Reported once, at their end, which lets the compiler keep it in a register.
using ResultBits = std::uint64_t;
inline constexpr ResultBits OverflowBit = std::uint64_t{1} << 48;

inline bool Overflowed(ResultBits r) { return (r & OverflowBit) != 0; }

// The value's bits of a result whose overflow indication is not looked at.
inline std::uint64_t ValueOf(ResultBits r) { return r & (WorkLimit - 1); }

// The packed result of an unpacked one: zero is six zero bytes, an overflow the indication.
inline ResultBits ToResultBits(Unpacked u) {
  if (IsZero(u)) return 0;
  if (IsOverflow(u)) return OverflowBit;
  return Pack(u.exponent, u.negative, u.significand);
}

inline Real6Reported ToReported(ResultBits r) { return Real6Reported{StoreBits(r), Overflowed(r)}; }

// The end of every operation: exponent <= 0 is an underflow and gives zero, exponent >= 256
// is an overflow. `significand` is normalised (bit 39 set).
inline Unpacked FinishSignificand(int exponent, bool negative, std::uint64_t significand) {
  if (exponent <= 0) return UnpackedZero;
  if (exponent >= OverflowExponent) return Unpacked{OverflowExponent, negative, significand};
  return Unpacked{exponent, negative, significand};
}

// The rounding rule on a normalised 48-bit work value (bit 47 set): add half a unit; a carry
// out of 48 bits leaves 1 followed by zeros and one more on the exponent; the guard byte is
// then dropped. Halves go away from zero, judged on the guard byte alone.
inline Unpacked RoundWorkValue(int exponent, bool negative, std::uint64_t work) {
  work += HalfUnit;
  int carry = static_cast<int>(work >> 48);  // 0 or 1; the shift below then keeps bit 39 set
  std::uint64_t significand = (work >> 8) >> carry;
  return FinishSignificand(exponent + carry, negative, significand);
}

// Position of the highest set bit of a non-zero value.
inline int HighestBit(std::uint64_t value) { return 63 - __builtin_clzll(value); }

}  // namespace real6
