// A typed number: [sign] digits [. digits] [E exponent], accumulated digit by digit in
// six-byte arithmetic and scaled once by the power of ten that the point and the exponent ask
// for. Every fraction digit is accumulated like an integer digit, so the accumulated value is
// the number's digits read as one integer.
//
// Three readings give that value, each for the texts it can read fastest: a short text
// without an exponent (most typed numbers) in one plain integer; any text with up to 19
// digits a run of digits at a time, the six-byte steps taken only for the digits behind the
// first 2^40; and a text with more digits one digit at a time.
#include "runtime/decimal/decimal.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "runtime/decimal/steps/digit_accumulator.h"
#include "runtime/decimal/steps/digit_runs.h"
#include "runtime/decimal/steps/scale_by_power_of_ten.h"
#include "runtime/decimal/steps/short_text.h"
#include "runtime/decimal/steps/ten_powers.h"
#include "runtime/decimal/steps/text_to_integer32.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"
#include "runtime/real6/steps/always_inline.h"

namespace umova::decimal {

namespace {

constexpr int LargestExponent = 63;  // the most that the letter E may add or take away
constexpr int ScalingStep = 36;      // very small numbers are scaled in two steps

// The exponent after the letter E, from text[at] on, and where it ends; not valid when it is
// not valid or lies outside -63 ... 63. One or two decimal digits, signed or not, are read
// here as TextToInteger32 reads them; anything else by TextToInteger32. Inline where it is
// read, so that its value and end, and its caller's position and scaling, stay in registers.
struct ExponentRead {
  int value;
  unsigned end;
  bool valid;
};

UMOVA_ALWAYS_INLINE ExponentRead ReadExponent(const std::uint8_t* text, unsigned length, unsigned at) {
  unsigned i = at;
  bool negative = i < length && text[i] == '-';
  if (negative || (i < length && text[i] == '+')) ++i;
  unsigned digit;
  if (i < length && (digit = text[i] - unsigned{'0'}) < 10) {
    unsigned value = digit;
    if (++i < length && (digit = text[i] - unsigned{'0'}) < 10) {
      value = value * 10 + digit;
      ++i;
    }
    if (i == length || text[i] - unsigned{'0'} >= 10) {
      int signedValue = negative ? -static_cast<int>(value) : static_cast<int>(value);
      return ExponentRead{signedValue, i, value <= LargestExponent};
    }
  }
  Integer32Read exponent = TextToInteger32(text, static_cast<std::uint8_t>(length),
                                           static_cast<std::uint8_t>(at));
  bool valid = exponent.valid && exponent.value >= -LargestExponent &&
               exponent.value <= LargestExponent;
  return ExponentRead{valid ? exponent.value : 0, exponent.position, valid};
}

// v × 10^n on bits, or NoValue; below 10^-36 in two steps, so that the table's range is
// enough.
std::uint64_t Scale(std::uint64_t v, int n) {
  if (n < -ScalingStep) {
    v = ScaleBits(v, -ScalingStep);  // a quotient, never NoValue
    n += ScalingStep;
  }
  return ScaleBits(v, n);
}

// Scale on a value as the accumulation of its digits leaves it: most scalings take it as it
// is, without its bits packed and taken apart again.
std::uint64_t Scaled(ValueParts v, int n) {
  if (n < -ScalingStep || n > LargestTenPower) [[unlikely]] {
    if (v.significand == 0) return Scale(0, n);
    return Scale(real6::Pack(v.exponent, 0, v.significand << 8), n);
  }
  if (v.significand == 0) return 0;
  return ScaleSignificand(v.exponent, 0, v.significand, n);
}

// The record itself, taken straight from the word where its layout is the word's.
TextToRealResult ToResult(ResultWord word) {
  if constexpr (std::endian::native == std::endian::little && sizeof(TextToRealResult) == 8 &&
                offsetof(TextToRealResult, valid) == 6 && offsetof(TextToRealResult, left) == 7) {
    // As std::bit_cast, which not every standard library of C++20 has yet.
    TextToRealResult result;
    std::memcpy(static_cast<void*>(&result), &word, sizeof result);
    return result;
  } else {
    return TextToRealResult{real6::StoreBits(word), (word >> 48 & 1) != 0,
                            static_cast<std::uint8_t>(word >> 56)};
  }
}

// The number at the front of a text of `length` (1 to 255) characters with more than 19
// digits, one digit at a time.
[[gnu::noinline]] ResultWord ReadManyDigits(const std::uint8_t* text, unsigned length) {
  unsigned at = 0;
  bool minus = text[0] == '-';
  if (minus || text[0] == '+' || text[0] == ' ') at = 1;
  DigitAccumulator digits;
  if (!digits.Take(text, length, at)) return InvalidWord;
  int n = 0;
  if (at < length && text[at] == '.') {
    unsigned point = ++at;
    if (!digits.Take(text, length, at)) return InvalidWord;
    n = -static_cast<int>(at - point);
  }
  if (at < length && (text[at] == 'E' || text[at] == 'e')) {
    ExponentRead exponent = ReadExponent(text, length, at + 1);
    if (!exponent.valid) return InvalidWord;
    at = exponent.end;
    n += exponent.value;
  }
  std::uint64_t v = Scale(digits.Value(), n);
  if (v == NoValue) return InvalidWord;
  if (minus && (v & 0xFF) != 0) v |= real6::SignBit;  // a zero stays positive
  return ValidWord(v, length - at);
}

// The number at the front of a text of `length` (1 to 255) characters.
[[gnu::noinline]] ResultWord Read(const std::uint8_t* text, unsigned length) {
  unsigned at = 0;
  bool minus = text[0] == '-';
  if (minus || text[0] == '+' || text[0] == ' ') at = 1;

  Digits digits;
  bool point = digits.TakeRuns(text, length, at);
  if (!point && digits.count == 0) return InvalidWord;
  int n = point ? -static_cast<int>(digits.count - digits.integerCount) : 0;
  if (digits.count > 19) return ReadManyDigits(text, length);

  if (at < length && (text[at] == 'E' || text[at] == 'e')) {
    ExponentRead exponent = ReadExponent(text, length, at + 1);
    if (!exponent.valid) return InvalidWord;
    at = exponent.end;
    n += exponent.value;
  }

  ValueParts parts = Accumulated(digits, text);
  if (parts.exponent > 255) return InvalidWord;
  std::uint64_t v = Scaled(parts, n);
  if (v == NoValue) return InvalidWord;
  if (minus && (v & 0xFF) != 0) v |= real6::SignBit;  // a zero stays positive
  return ValidWord(v, length - at);
}

UMOVA_ALWAYS_INLINE ResultWord Word(const std::uint8_t* text, std::uint8_t length) {
  if (length - 1u < ShortText) return ReadShort(text, length, Read);
  return length == 0 ? InvalidWord : Read(text, length);
}

}  // namespace

TextToRealResult TextToReal(const std::uint8_t* text, std::uint8_t length) {
  return ToResult(Word(text, length));
}

std::uint64_t TextToRealWord(const std::uint8_t* text, std::uint8_t length) {
  return Word(text, length);
}

}  // namespace umova::decimal
