// The reading of a short typed number, the one most numbers take, inline for every reader of
// texts (the program's TextToReal and the installed library's), and the one integer that a
// reading's result is put together in.
#pragma once

#include <cstdint>

#include "runtime/decimal/steps/digit_accumulator.h"
#include "runtime/decimal/steps/ten_powers.h"
#include "runtime/real6/bits.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"

namespace umova::decimal {

// A result as one integer, put together in a register (doc/performance.md, "Results in one
// register"): the value's bits, `valid` in bit 48 and `left` in bits 56 to 63.
using ResultWord = std::uint64_t;
inline constexpr ResultWord InvalidWord = 0;

inline ResultWord ValidWord(std::uint64_t value, unsigned left) {
  return value | std::uint64_t{1} << 48 | std::uint64_t{left} << 56;
}

// The bits of the integer `digits` (below 2^40) divided by 10^count (1 <= count <= 12), by
// the steps of DivByConstant on the integer's exact value, less what cannot happen here: the
// quotient lies between 10^-12 and 10^12, far from underflow and overflow, and its rounding
// never carries out of the significand, so the carry is not looked for. A carry needs the
// quotient's 41 bits from its top bit down all ones: digits / 10^count below a power of two
// 2^e by at most 2^e × 2^-41, and not on it. (10^count is exact, below 2^40.) So
// 10^count × 2^e - digits lies above 0 and at most 10^count × 2^e × 2^-41. For e >= 0 that is
// a whole number, and below 1, as 10^count × 2^e is within a hair of digits < 2^40; for e < 0,
// times 2^-e, it is the whole number 10^count - digits × 2^-e, at most 10^count × 2^-41 < 1.
// No whole number lies above 0 and below 1.
inline std::uint64_t DividedByTenPower(std::uint64_t digits, unsigned count) {
  if (digits == 0) return 0;
  const real6::ConstantDivisor& d = TenDivisors[count];
  int top = real6::HighestBit(digits);
  std::uint64_t significand = digits << (39 - top);
  real6::Wide low = static_cast<real6::Wide>(significand) * d.reciprocalLow;
  std::uint64_t quotient =
      (significand * d.reciprocalHigh + static_cast<std::uint64_t>(low >> 64)) >> 16;
  int wide = static_cast<int>(quotient >> 41);  // 1 when the integer bit is bit 41
  std::uint64_t halfUp = ((quotient >> wide) << 7) + real6::HalfUnit;
  return real6::Pack(129 + top - d.value.exponent + 128 + wide, 0, halfUp);
}

// What ReadShort gives for a text that is one for Read: no result has these bits.
inline constexpr ResultWord NotShort = ~ResultWord{0};

// The most characters that ReadShort reads: so many digits stay below 2^40.
inline constexpr unsigned ShortText = 12;

// A text of at most 12 characters without an exponent, read as Read reads it: its digits,
// read as one integer, stay below 10^12 < 2^40, so the accumulation is exact in a plain
// integer, and the one scaling a division by 10^0 ... 10^12. A text with an exponent:
// NotShort. Inline wherever a text is read: most typed numbers take it, and a call costs them
// about a tenth of their time. `length` is at least 1.
UMOVA_ALWAYS_INLINE ResultWord ReadShort(const std::uint8_t* text, unsigned length) {
  unsigned at = 0;
  bool minus = text[0] == '-';
  if (minus || text[0] == '+' || text[0] == ' ') at = 1;
  std::uint64_t digits = 0;
  unsigned digit;
  unsigned start = at;
  for (; at < length && (digit = text[at] - unsigned{'0'}) < 10; ++at) digits = digits * 10 + digit;
  unsigned fractionDigits = 0;
  if (at < length && text[at] == '.') {
    unsigned point = ++at;
    for (; at < length && (digit = text[at] - unsigned{'0'}) < 10; ++at) digits = digits * 10 + digit;
    fractionDigits = at - point;
  } else if (at == start) {
    return InvalidWord;
  }
  if (at < length && (text[at] == 'E' || text[at] == 'e')) return NotShort;
  std::uint64_t v = fractionDigits == 0 ? ExactIntegerBits(digits)
                                        : DividedByTenPower(digits, fractionDigits);
  if (minus && (v & 0xFF) != 0) v |= real6::SignBit;  // a zero stays positive
  return ValidWord(v, length - at);
}

}  // namespace umova::decimal
