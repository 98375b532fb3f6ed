// The integer forms of a six-byte real and the one way back to bytes.
//
// A value is read once into its bits (LoadBits: one 48-bit integer) and unpacked into
// exponent, sign and the significand's work value; the operations work on those, every result
// passes through Rounded, and it is packed once at the end (ToResultBits, StoreBits).
// Everything here is inline: these are the inner steps of every operation.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"
#include "runtime/real6/steps/always_inline.h"

namespace umova::real6 {

// The 80-bit product and the 81-bit dividend need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;

inline constexpr std::uint64_t SignificandTop = std::uint64_t{1} << 39;  // the implied 1
inline constexpr std::uint64_t WorkLimit = std::uint64_t{1} << 48;
inline constexpr std::uint64_t HalfUnit = 0x80;   // half a unit of the significand's last place
inline constexpr std::uint64_t GuardByte = 0xFF;   // below the significand in a work value

// The six bytes as one integer: b0 in bits 0..7, b5 in bits 40..47 (see Real6Bytes).
UMOVA_ALWAYS_INLINE constexpr std::uint64_t LoadBits(Real6 a) { return a.bytes.Bits(); }

// The inverse of LoadBits; bits above 47 are ignored.
UMOVA_ALWAYS_INLINE constexpr Real6 StoreBits(std::uint64_t bits) {
  return Real6{Real6Bytes::OfBits(bits)};
}

inline constexpr std::uint64_t SignBit = std::uint64_t{1} << 47;  // bit 7 of b5 in LoadBits

UMOVA_ALWAYS_INLINE int ExponentOf(std::uint64_t bits) { return static_cast<int>(bits & 0xFF); }

// A value as the arithmetic sees it, between the steps of an operation and from one
// operation to the next inside the functions. Exponent 0 is zero and exponent 256 or more an
// overflow; the other fields then mean nothing.
//
// The sign and the significand stand where they stand in the bits: the sign as SignBit or 0,
// the significand as its 48-bit work value, M * 2^8 with a zero guard byte, its fraction bits
// in the places of the stored fraction. Packing and unpacking so only set or clear bits.
struct Unpacked {
  int exponent;        // the exponent byte, 0 ... 255
  std::uint64_t sign;  // SignBit for a negative value, else 0
  std::uint64_t work;  // M * 2^8 = (2^39 + F) * 2^8: bit 47 the leading 1, bits 7..0 zero
};

inline constexpr std::uint64_t WorkTop = std::uint64_t{1} << 47;  // the leading 1 in a work value
inline constexpr std::uint64_t FractionBits = 0x7FFFFFFFFF00;      // F in a work value and in bits

inline constexpr Unpacked UnpackedZero{0, 0, 0};
inline constexpr int OverflowExponent = 256;

UMOVA_ALWAYS_INLINE bool IsZero(Unpacked u) { return u.exponent == 0; }
UMOVA_ALWAYS_INLINE bool IsOverflow(Unpacked u) { return u.exponent >= OverflowExponent; }
UMOVA_ALWAYS_INLINE bool IsNegative(Unpacked u) { return u.sign != 0; }
UMOVA_ALWAYS_INLINE Unpacked Negated(Unpacked u) {
  return Unpacked{u.exponent, u.sign ^ SignBit, u.work};
}
UMOVA_ALWAYS_INLINE Unpacked Magnitude(Unpacked u) { return Unpacked{u.exponent, 0, u.work}; }

// `bits` as LoadBits gives them.
UMOVA_ALWAYS_INLINE constexpr Unpacked Unpack(std::uint64_t bits) {
  return Unpacked{static_cast<int>(bits & 0xFF), bits & SignBit, (bits & FractionBits) | WorkTop};
}

// The bits (as LoadBits gives them) of exponent byte `exponent` (1 ... 255), the sign and the
// 39 fraction bits of the work value `work` (bits 46 ... 8; its bit 47, the implied 1, is not
// stored and its guard byte is dropped). The three parts have no bit in common, so their sum
// is their union (why a sum: doc/performance.md, "Packing as a sum").
UMOVA_ALWAYS_INLINE constexpr std::uint64_t Pack(int exponent, std::uint64_t sign,
                                                 std::uint64_t work) {
  return (work & FractionBits) + (sign | static_cast<std::uint64_t>(exponent));
}

inline constexpr Real6 Zero{};

// A reporting-form result as one integer: the bits of the value (LoadBits) and, in bit 48,
// the overflow indication. The operations carry results in this form and build the
// Real6Reported once, at their end (doc/performance.md, "Results in one register").
using ResultBits = std::uint64_t;
inline constexpr ResultBits OverflowBit = std::uint64_t{1} << 48;

UMOVA_ALWAYS_INLINE bool Overflowed(ResultBits r) { return (r & OverflowBit) != 0; }

// The value's bits of a result whose overflow indication is not looked at.
UMOVA_ALWAYS_INLINE std::uint64_t ValueOf(ResultBits r) { return r & (WorkLimit - 1); }

// The packed result of an unpacked one: zero is six zero bytes, an overflow the indication.
UMOVA_ALWAYS_INLINE ResultBits ToResultBits(Unpacked u) {
  if (IsZero(u)) return 0;
  if (IsOverflow(u)) return OverflowBit;
  return Pack(u.exponent, u.sign, u.work);
}

UMOVA_ALWAYS_INLINE Real6Reported ToReported(ResultBits r) {
  return Real6Reported{StoreBits(r), Overflowed(r)};
}

// Half a unit added to a work value whose guard byte is zero, the first step of the rounding
// rule: with the guard byte zero, setting its top bit is that addition (why not written as
// one: doc/performance.md, "The half unit as a set bit").
UMOVA_ALWAYS_INLINE std::uint64_t WithHalfUnit(std::uint64_t work) { return work | HalfUnit; }

// The rounding rule, the one place where results are rounded, and the end of every
// operation. Its first step, adding half a unit (HalfUnit) to the normalised work value, the
// caller has done as soon as its operands allowed: `halfUp` is that sum. If it does not fit in
// 48 bits (the significand was all ones and the guard byte 80h or more), the work value
// becomes 1 followed by 47 zeros and the exponent grows by one. The guard byte is then
// dropped. Halves go away from zero, judged on the guard byte alone. Last come the limits:
// exponent <= 0 is an underflow and gives zero, exponent >= 256 is an overflow.
//
// Each step that rounds (a sum, a difference, a product, a quotient) calls it once, its cases
// choosing what to hand over (doc/performance.md, "One call of Rounded").
UMOVA_ALWAYS_INLINE Unpacked Rounded(int exponent, std::uint64_t sign, std::uint64_t halfUp) {
  if (halfUp >= WorkLimit) [[unlikely]] {
    // 2^48 and less than half a unit, shifted right once: 1 followed by 47 zeros once the
    // guard byte is dropped (shifted, not set to that constant: doc/performance.md, "The
    // rounding carry as a shift").
    halfUp >>= 1;
    exponent += 1;
  }
  if (exponent <= 0) return UnpackedZero;
  if (exponent >= OverflowExponent) return Unpacked{OverflowExponent, sign, WorkTop};
  return Unpacked{exponent, sign, halfUp & ~GuardByte};
}

// Position of the highest set bit of a non-zero value.
UMOVA_ALWAYS_INLINE int HighestBit(std::uint64_t value) { return 63 - __builtin_clzll(value); }

}  // namespace umova::real6

