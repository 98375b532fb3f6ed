// The integer forms of a six-byte real and the one way back to bytes.
//
// A value is read once into its bits (LoadBits: one 48-bit integer) and unpacked into
// exponent, sign and the significand's work value; the operations work on those, every result
// passes through RoundWorkValue or FinishWork, and it is packed once at the end (ToResultBits,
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

// The six bytes as one integer: b0 in bits 0..7, b5 in bits 40..47 (see Real6Bytes).
constexpr std::uint64_t LoadBits(Real6 a) { return a.bytes.Bits(); }

// The inverse of LoadBits; bits above 47 are ignored.
constexpr Real6 StoreBits(std::uint64_t bits) { return Real6{Real6Bytes::OfBits(bits)}; }

inline constexpr std::uint64_t SignBit = std::uint64_t{1} << 47;  // bit 7 of b5 in LoadBits

inline int ExponentOf(std::uint64_t bits) { return static_cast<int>(bits & 0xFF); }

// A value as the arithmetic sees it, between the steps of an operation and from one
// operation to the next inside the functions. Exponent 0 is zero and exponent 256 or more an
// overflow; the other fields then mean nothing.
//
// The significand is carried as its 48-bit work value, M * 2^8 with a zero guard byte: that is
// where the fraction bits stand in the packed bits too, so packing and unpacking only set or
// clear the top bit and the low byte.
struct Unpacked {
  int exponent;        // the exponent byte, 0 ... 255
  bool negative;       // the sign bit
  std::uint64_t work;  // M * 2^8 = (2^39 + F) * 2^8: bit 47 the leading 1, bits 7..0 zero
};

inline constexpr std::uint64_t WorkTop = std::uint64_t{1} << 47;  // the leading 1 in a work value
inline constexpr std::uint64_t FractionBits = 0x7FFFFFFFFF00;      // F in a work value and in bits

inline constexpr Unpacked UnpackedZero{0, false, 0};
inline constexpr int OverflowExponent = 256;

inline bool IsZero(Unpacked u) { return u.exponent == 0; }
inline bool IsOverflow(Unpacked u) { return u.exponent >= OverflowExponent; }
inline Unpacked Negated(Unpacked u) { return Unpacked{u.exponent, !u.negative, u.work}; }

// `bits` as LoadBits gives them.
constexpr Unpacked Unpack(std::uint64_t bits) {
  return Unpacked{static_cast<int>(bits & 0xFF), (bits & SignBit) != 0,
                  (bits & FractionBits) | WorkTop};
}

// The bits (as LoadBits gives them) of exponent byte `exponent` (1 ... 255), the sign and the
// 39 fraction bits of the work value `work` (bits 46 ... 8; its bit 47, the implied 1, is not
// stored and its guard byte is dropped).
constexpr std::uint64_t Pack(int exponent, bool negative, std::uint64_t work) {
  return (work & FractionBits) | (negative ? SignBit : 0) | static_cast<std::uint64_t>(exponent);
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
  return Pack(u.exponent, u.negative, u.work);
}

inline Real6Reported ToReported(ResultBits r) { return Real6Reported{StoreBits(r), Overflowed(r)}; }

// The end of every operation: exponent <= 0 is an underflow and gives zero, exponent >= 256
// is an overflow. `work` is a rounded work value (bit 47 set, guard byte zero).
inline Unpacked FinishWork(int exponent, bool negative, std::uint64_t work) {
  if (exponent <= 0) return UnpackedZero;
  if (exponent >= OverflowExponent) return Unpacked{OverflowExponent, negative, work};
  return Unpacked{exponent, negative, work};
}

// The rounding rule on a normalised 48-bit work value (bit 47 set): add half a unit; a carry
// out of 48 bits leaves 1 followed by zeros and one more on the exponent; the guard byte is
// then dropped. Halves go away from zero, judged on the guard byte alone.
inline Unpacked RoundWorkValue(int exponent, bool negative, std::uint64_t work) {
  work += HalfUnit;
  int carry = static_cast<int>(work >> 48);  // 0 or 1
  // A carry leaves the fraction bits zero, so the leading 1 is simply set again at bit 47.
  return FinishWork(exponent + carry, negative, (work & FractionBits) | WorkTop);
}

// Position of the highest set bit of a non-zero value.
inline int HighestBit(std::uint64_t value) { return 63 - __builtin_clzll(value); }

}  // namespace real6
