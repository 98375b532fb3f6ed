// The six-byte real: the one real type of the program.
//
// Layout, b0 at the lowest address:
//   b0      exponent byte E, bias 129; E = 0 means zero whatever the other bytes hold
//   b1..b5  a 40-bit field, b1 least significant; bit 7 of b5 is the sign (1 = negative),
//           the other 39 bits are the fraction F below an implied leading 1
// Value: (-1)^sign * 2^(E-129) * (1 + F/2^39).
// There is no infinity and no not-a-number. Every zero the arithmetic computes is six zero
// bytes, so it never makes a negative zero. Where an operation hands an operand back as it
// came (x + 0 and x - 0 give x, and so a zero with other bytes set as x; Real6Frac and Real6Sin
// of such a zero give it back), its bytes stay as they are, and a zero whose sign bit is set
// then compares below zero (steps/compare.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "runtime/real6/steps/always_inline.h"

namespace umova::real6 {

// The six bytes of a value, b0 at the lowest address, indexed like an array of bytes, held as
// one 48-bit field: the arithmetic reads and writes a value as one integer (why one field:
// doc/performance.md, "One 48-bit field").
struct [[gnu::packed]] alignas(2) Real6Bytes {
  std::uint64_t field : 48;  // on a machine that puts the low byte first, b0 in bits 0..7

  // The six bytes as one integer, b0 in bits 0..7 and b5 in bits 40..47, and back (bits above
  // 47 are ignored). Where the high byte comes first, the field holds them the other way round.
  UMOVA_ALWAYS_INLINE constexpr std::uint64_t Bits() const { return InByteOrder(field); }
  UMOVA_ALWAYS_INLINE static constexpr Real6Bytes OfBits(std::uint64_t bits) {
    return Real6Bytes{InByteOrder(bits) & ((std::uint64_t{1} << 48) - 1)};
  }

  // Byte i of the six, i < 6. The field is read through unsigned characters, which may view
  // any object; the six bytes are the whole object.
  std::uint8_t& operator[](std::size_t i) { return begin()[i]; }
  const std::uint8_t& operator[](std::size_t i) const { return begin()[i]; }

  std::uint8_t* begin() { return reinterpret_cast<std::uint8_t*>(this); }
  std::uint8_t* end() { return begin() + 6; }
  const std::uint8_t* begin() const { return reinterpret_cast<const std::uint8_t*>(this); }
  const std::uint8_t* end() const { return begin() + 6; }
  static constexpr std::size_t size() { return 6; }

  friend constexpr bool operator==(const Real6Bytes& a, const Real6Bytes& b) {
    return a.field == b.field;
  }

 private:
  // The six bytes of a 48-bit value in reverse order where the machine puts the high byte first.
  UMOVA_ALWAYS_INLINE static constexpr std::uint64_t InByteOrder(std::uint64_t value) {
    if constexpr (std::endian::native == std::endian::little) {
      return value;
    } else {
      return __builtin_bswap64(value) >> 16;
    }
  }
};
static_assert(sizeof(Real6Bytes) == 6);

struct Real6 {
  Real6Bytes bytes{};

  static constexpr Real6 FromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3, std::uint8_t b4, std::uint8_t b5) {
    return Real6{Real6Bytes::OfBits(std::uint64_t{b0} | std::uint64_t{b1} << 8 |
                                    std::uint64_t{b2} << 16 | std::uint64_t{b3} << 24 |
                                    std::uint64_t{b4} << 32 | std::uint64_t{b5} << 40)};
  }

  constexpr std::uint8_t Exponent() const { return static_cast<std::uint8_t>(bytes.Bits()); }
  constexpr bool IsZero() const { return Exponent() == 0; }
  constexpr bool IsNegative() const { return (bytes.Bits() >> 47) != 0; }

  friend constexpr bool operator==(const Real6&, const Real6&) = default;
};

static_assert(sizeof(Real6) == 6, "Real6 must be exactly six bytes");
static_assert(alignof(Real6) == 2);
static_assert(offsetof(Real6, bytes) == 0);

// What a reporting-form operation hands back: the value, and whether it overflowed
// (the value is unspecified when it did).
struct Real6Reported {
  Real6 value;
  bool overflow;
};

// Two results of one call.
struct Real6Pair {
  Real6 first;
  Real6 second;
};

// The order of two values, as Real6Compare finds it.
enum class Real6Order { Less, Equal, Greater };

// What the reporting forms of the conversions to an integer hand back: the integer, and
// whether it lay outside the 32-bit range (the integer is then 0).
struct Real6IntegerReported {
  std::int32_t value;
  bool outOfRange;
};

}  // namespace umova::real6
