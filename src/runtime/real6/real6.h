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
// They are held as a 32-bit word (bytes 0 to 3) and a 16-bit word (bytes 4 and 5) in the
// machine's own byte order, so that the arithmetic reads and writes a value as whole words:
// the compiler then keeps a value in registers from one operation to the next, where a value
// that is copied bytewise and read wordwise (or the other way round) goes through memory and
// stalls on store forwarding at every operation.
struct [[gnu::packed]] alignas(2) Real6Bytes {
  std::uint32_t low;
  std::uint16_t high;

  // The words holding bytes given in their order.
  static constexpr std::uint32_t LowOf(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                       std::uint8_t b3) {
    if constexpr (std::endian::native == std::endian::little) {
      return std::uint32_t{b0} | std::uint32_t{b1} << 8 | std::uint32_t{b2} << 16 |
             std::uint32_t{b3} << 24;
    } else {
      return std::uint32_t{b3} | std::uint32_t{b2} << 8 | std::uint32_t{b1} << 16 |
             std::uint32_t{b0} << 24;
    }
  }
  static constexpr std::uint16_t HighOf(std::uint8_t b4, std::uint8_t b5) {
    if constexpr (std::endian::native == std::endian::little) {
      return static_cast<std::uint16_t>(b4 | b5 << 8);
    } else {
      return static_cast<std::uint16_t>(b5 | b4 << 8);
    }
  }

  // Byte i of the six, i < 6. The words are read through unsigned characters, which may view
  // any object; with no padding between them, byte i lies at offset i.
  std::uint8_t& operator[](std::size_t i) { return begin()[i]; }
  const std::uint8_t& operator[](std::size_t i) const { return begin()[i]; }

  std::uint8_t* begin() { return reinterpret_cast<std::uint8_t*>(this); }
  std::uint8_t* end() { return begin() + 6; }
  const std::uint8_t* begin() const { return reinterpret_cast<const std::uint8_t*>(this); }
  const std::uint8_t* end() const { return begin() + 6; }
  static constexpr std::size_t size() { return 6; }

  friend constexpr bool operator==(const Real6Bytes&, const Real6Bytes&) = default;
};
static_assert(sizeof(Real6Bytes) == 6 && offsetof(Real6Bytes, high) == 4);

struct Real6 {
  Real6Bytes bytes{};

  static constexpr Real6 FromBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3, std::uint8_t b4, std::uint8_t b5) {
    return Real6{Real6Bytes{Real6Bytes::LowOf(b0, b1, b2, b3), Real6Bytes::HighOf(b4, b5)}};
  }

  constexpr std::uint8_t Exponent() const {
    return static_cast<std::uint8_t>(little ? bytes.low : bytes.low >> 24);
  }
  constexpr bool IsZero() const { return Exponent() == 0; }
  constexpr bool IsNegative() const { return (bytes.high & (little ? 0x8000 : 0x0080)) != 0; }

  friend constexpr bool operator==(const Real6&, const Real6&) = default;

 private:
  static constexpr bool little = std::endian::native == std::endian::little;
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
