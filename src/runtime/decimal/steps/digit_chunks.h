// Up to eight characters of a text at once, as one integer with the first character in its
// lowest byte: which of them are digits, and the number that digits at its front spell.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace umova::decimal {

inline constexpr std::uint64_t EachByte(std::uint64_t b) { return b * 0x0101010101010101; }

// The eight characters from `at` on, which must all lie in the text.
inline std::uint64_t EightCharacters(const std::uint8_t* at) {
  std::uint64_t chunk;
  std::memcpy(&chunk, at, sizeof chunk);
  if constexpr (std::endian::native == std::endian::big) chunk = __builtin_bswap64(chunk);
  return chunk;
}

// The `length` (at most 8) characters of a text, zero bytes behind them. Two loads that may
// overlap cover any length from 2 up, the overlapping bytes being the same in both.
inline std::uint64_t UpToEightCharacters(const std::uint8_t* text, unsigned length) {
  auto load = [](const std::uint8_t* at, auto word) {
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
      return std::uint64_t{__builtin_bswap64(word) >> (64 - 8 * sizeof word)};
    } else {
      return std::uint64_t{word};
    }
  };
  if (length >= 4) {
    return load(text, std::uint32_t{}) | load(text + length - 4, std::uint32_t{}) << (8 * (length - 4));
  }
  if (length >= 2) {
    return load(text, std::uint16_t{}) | load(text + length - 2, std::uint16_t{}) << (8 * (length - 2));
  }
  return length == 1 ? text[0] : 0;
}

// Up to eight characters from text[at] on (at < length), zero bytes behind the text's end.
// Near the end of a long text, the last eight characters, moved down past those before `at`.
inline std::uint64_t CharactersFrom(const std::uint8_t* text, unsigned length, unsigned at) {
  if (at + 8 <= length) return EightCharacters(text + at);
  if (length >= 8) return EightCharacters(text + length - 8) >> (8 * (at + 8 - length));
  return UpToEightCharacters(text + at, length - at);
}

// Bit 7 of every byte that is not a digit. With "0" made 0, a digit is a byte below 10: its
// low seven bits plus 76h stay below 80h, which no byte carries past, and its bit 7 is clear.
inline std::uint64_t NonDigits(std::uint64_t chunk) {
  std::uint64_t x = chunk ^ EachByte('0');
  return (((x & EachByte(0x7F)) + EachByte(0x76)) | x) & EachByte(0x80);
}

// The number that eight digit values (0 to 9, one a byte, the first the most significant)
// spell: pairs of digits, then pairs of pairs, then the two halves, each multiplication leaving
// every lane below its limit.
inline std::uint64_t EightDigitsValue(std::uint64_t digits) {
  std::uint64_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
  std::uint64_t quads = (pairs * 100 + (pairs >> 16)) & 0x0000FFFF0000FFFF;
  return (quads * 10000 + (quads >> 32)) & 0xFFFFFFFF;
}

// The number that the first `count` (1 to 8) characters spell, all digits: moved to the top,
// with zero digits in front of them.
inline std::uint64_t LeadingDigitsValue(std::uint64_t chunk, unsigned count) {
  return EightDigitsValue((chunk ^ EachByte('0')) << (8 * (8 - count)));
}

}  // namespace umova::decimal
