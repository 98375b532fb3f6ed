// The six-byte real: the one real type of the program.
//
// Layout, b0 at the lowest address:
//   b0      exponent byte E, bias 129; E = 0 means zero whatever the other bytes hold
//   b1..b5  a 40-bit field, b1 least significant; bit 7 of b5 is the sign (1 = negative),
//           the other 39 bits are the fraction F below an implied leading 1
// Value: (-1)^sign * 2^(E-129) * (1 + F/2^39).
// There is no infinity, no not-a-number and no negative zero; every zero is six zero bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The six bytes of a value, b0 at the lowest address, indexed like an array of bytes.
//
// They are held as three 16-bit words, bytes 2i and 2i+1 in word i in the machine's own byte
// order, so that the arithmetic reads and writes a value as whole words: the compiler then
// keeps a value in a register from one operation to the next, where a value that is copied
// bytewise and read wordwise (or the other way round) goes through memory and stalls on store
// forwarding at every operation.
struct Real6Bytes {
  std::uint16_t words[3];

  // The word holding bytes 2i (low half) and 2i+1 (high half) of values given as bytes.
  static constexpr std::uint16_t WordOf(std::uint8_t low, std::uint8_t high) {
    if constexpr (std::endian::native == std::endian::little) {
      return static_cast<std::uint16_t>(low | high << 8);
    } else {
      return static_cast<std::uint16_t>(high | low << 8);
    }
  }

  // Byte i of the six, i < 6. The words are read through unsigned characters, which may view
  // any object.
  std::uint8_t& operator[](std::size_t i) { return begin()[i]; }
  const std::uint8_t& operator[](std::size_t i) const { return begin()[i]; }

  std::uint8_t* begin() { return reinterpret_cast<std::uint8_t*>(words); }
  std::uint8_t* end() { return begin() + 6; }
  const std::uint8_t* begin() const { return reinterpret_cast<const std::uint8_t*>(words); }
  const std::uint8_t* end() const { return begin() + 6; }
  static constexpr std::size_t size() { return 6; }

  friend constexpr bool operator==(const Real6Bytes&, const Real6Bytes&) = default;
};

struct Real6 {
  Real6Bytes bytes{};

  static constexpr Real6 FromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3, std::uint8_t b4, std::uint8_t b5) {
    return Real6{Real6Bytes{{Real6Bytes::WordOf(b0, b1), Real6Bytes::WordOf(b2, b3),
                             Real6Bytes::WordOf(b4, b5)}}};
  }

  constexpr std::uint8_t Exponent() const { return LowByte(bytes.words[0]); }
  constexpr bool IsZero() const { return Exponent() == 0; }
  constexpr bool IsNegative() const { return (HighByte(bytes.words[2]) & 0x80) != 0; }

  friend constexpr bool operator==(const Real6&, const Real6&) = default;

 private:
  // The byte of a word at the lower address, and the one at the higher.
  static constexpr std::uint8_t LowByte(std::uint16_t word) {
    return static_cast<std::uint8_t>(std::endian::native == std::endian::little ? word : word >> 8);
  }
  static constexpr std::uint8_t HighByte(std::uint16_t word) {
    return static_cast<std::uint8_t>(std::endian::native == std::endian::little ? word >> 8 : word);
  }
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

// The order of two values, as Real6Compare finds it.
enum class Real6Order { Less, Equal, Greater };

// What the reporting forms of the conversions to an integer hand back: the integer, and
// whether it lay outside the 32-bit range (the integer is then 0).
struct Real6IntegerReported {
  std::int32_t value;
  bool outOfRange;
};
