/*
 * Reads the sign first, then gathers the digits as an unsigned magnitude in base 16 or 10, where
 * arithmetic cannot overflow into undefined behaviour. The sign is applied last, and one test on
 * the resulting 32-bit pattern rejects what does not fit.
 */
#include "runtime/decimal/steps/text_to_integer32.h"

namespace umova::decimal {

namespace {

constexpr Integer32Read Invalid{false, 0, 0};

// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDecimalDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

Integer32Read TextToInteger32(const std::uint8_t* text, std::uint8_t length,
                              std::uint8_t position) {
  unsigned at = position;
  if (at >= length) return Invalid;

  bool negative = false;
  if (text[at] == '+' || text[at] == '-') {
    negative = text[at] == '-';
    ++at;
    if (at >= length) return Invalid;
  }

  std::uint32_t magnitude = 0;
  bool hexadecimal = text[at] == '$';
  if (hexadecimal) {
    ++at;
    if (at >= length) return Invalid;
    for (int digit; at < length && (digit = HexDigitValue(text[at])) >= 0; ++at) {
      // Tested before the shift, which would push a nonzero top digit out; leading zeros therefore
      // cost nothing.
      if (magnitude >> 28 != 0) return Invalid;  // a fifth hexadecimal byte
      magnitude = magnitude << 4 | static_cast<std::uint32_t>(digit);
    }
  } else {
    for (; at < length && IsDecimalDigit(text[at]); ++at) {
      // At most 268435455 goes on, and 268435455 * 10 + 9 = 2684354559 still fits 32 unsigned
      // bits.
      if (magnitude >= 0x10000000u) return Invalid;
      magnitude = magnitude * 10 + static_cast<std::uint32_t>(text[at] - '0');
    }
  }

  // Two's complement: the pattern of -magnitude, then the sign test on that pattern.
  std::uint32_t pattern = negative ? 0u - magnitude : magnitude;
  bool patternNegative = (pattern >> 31) != 0;
  bool keepsPattern = hexadecimal && at == length;
  // "2147483648" gives 0x80000000 and fails here, while "-2147483648" gives the same pattern and
  // passes. Zero is exempt so that "-0" is accepted.
  if (pattern != 0 && !keepsPattern && patternNegative != negative) return Invalid;
  // The cast loses nothing, since at never passes length.
  return Integer32Read{true, static_cast<std::int32_t>(pattern), static_cast<std::uint8_t>(at)};
}

}  // namespace umova::decimal
