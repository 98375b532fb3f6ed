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

// The most characters that ReadShort reads: so many digits stay below 2^40.
inline constexpr unsigned ShortText = 12;

// A text of at most 12 characters without an exponent, read as Read reads it: its digits,
// read as one integer, stay below 10^12 < 2^40, so the accumulation is exact in a plain
// integer, and the one scaling a division by 10^0 ... 10^12. A text with an exponent is
// handed on to `read` (text, length), the full reader, whose result is the result, so that a
// short reading's own is not looked at again. Inline wherever a text is read: most typed
// numbers take it, and a call costs them about a tenth of their time. `length` is at least 1.
template <class FullReader>
UMOVA_ALWAYS_INLINE ResultWord ReadShort(const std::uint8_t* text, unsigned length,
                                          FullReader read) {
  const std::uint8_t* end = text + length;
  unsigned first = text[0];
  bool minus = first == '-';
  // ' ', '+' and '-' as bits 32, 43 and 45 of one mask, so that one test finds any of them.
  constexpr std::uint64_t Signs = std::uint64_t{1} << ' ' | std::uint64_t{1} << '+' |
                                  std::uint64_t{1} << '-';
  const std::uint8_t* at = text + ((Signs >> (first & 63) & 1) & (first < 64));
  std::uint64_t digits = 0;
  unsigned digit;
  const std::uint8_t* start = at;
  for (; at < end && (digit = *at - unsigned{'0'}) < 10; ++at) digits = digits * 10 + digit;
  unsigned fractionDigits = 0;
  if (at < end && *at == '.') {
    const std::uint8_t* point = ++at;
    for (; at < end && (digit = *at - unsigned{'0'}) < 10; ++at) digits = digits * 10 + digit;
    fractionDigits = static_cast<unsigned>(at - point);
  } else if (at == start) {
    return InvalidWord;
  }
  if (at < end && (*at == 'E' || *at == 'e')) return read(text, length);
  std::uint64_t v = fractionDigits == 0 ? ExactIntegerBits(digits)
                                        : DividedByTenPower(digits, fractionDigits);
  if (minus && (v & 0xFF) != 0) v |= real6::SignBit;  // a zero stays positive
  return ValidWord(v, static_cast<unsigned>(end - at));
}

}  // namespace umova::decimal
