// The digits of a typed number found a run at a time and gathered in one plain integer, and
// from it the value that the six-byte accumulation gives (DigitAccumulator).
#pragma once

#include <cstdint>

#include "runtime/decimal/steps/digit_accumulator.h"
#include "runtime/decimal/steps/digit_chunks.h"

namespace umova::decimal {

// The digits of a number as one plain integer, however many they are (up to 19 the integer is
// exact), and where they stand: a run before the point and a run after it.
struct Digits {
  std::uint64_t value = 0;
  unsigned count = 0;
  unsigned integerStart = 0;
  unsigned integerCount = 0;
  unsigned fractionStart = 0;

  // Takes the run of digits from text[at] on, eight at a time, the last up to seven of them
  // at once too. The work is done on locals: the text's characters may alias anything.
  void TakeRun(const std::uint8_t* text, unsigned length, unsigned& at) {
    static constexpr std::uint64_t SmallPowers[8] = {1,     10,     100,     1000,
                                                     10000, 100000, 1000000, 10000000};
    std::uint64_t v = value;
    unsigned i = at;
    while (i + 8 <= length) {
      std::uint64_t chunk = EightCharacters(text + i);
      if (NonDigits(chunk) != 0) break;
      v = v * 100000000 + EightDigitsValue(chunk ^ EachByte('0'));
      i += 8;
    }
    if (i < length) {
      // Fewer than eight digits follow: a character that is not one, or the text's end (zero
      // bytes), stands within the eight.
      std::uint64_t chunk = CharactersFrom(text, length, i);
      auto run = static_cast<unsigned>(__builtin_ctzll(NonDigits(chunk))) / 8;
      if (run != 0) {
        v = v * SmallPowers[run] + LeadingDigitsValue(chunk, run);
        i += run;
      }
    }
    value = v;
    count += i - at;
    at = i;
  }

  // Digit i (0 for the first) of the number.
  unsigned At(const std::uint8_t* text, unsigned i) const {
    unsigned place = i < integerCount ? integerStart + i : fractionStart + i - integerCount;
    return text[place] - unsigned{'0'};
  }
};

// Digits accumulated as the six-byte arithmetic accumulates them (DigitAccumulator), from the
// plain integer of at most 19 of them. The steps are exact while the integer stays below 2^40,
// so they give the integer itself up to there: from the first k digits on for which
// value / 10^(count - k) reaches 2^40, the rest take the six-byte steps one by one. As long as
// value < 2^40 * 10^j, that prefix has count - j digits; j is at most 7 for a value below
// 10^19.
inline std::uint64_t Accumulated(const Digits& digits, const std::uint8_t* text, bool& overflow) {
  static constexpr std::uint64_t Limit = std::uint64_t{1} << 40;
  if (digits.value < Limit) return ExactIntegerBits(digits.value);
  std::uint64_t prefix = digits.value;
  unsigned later = 0;  // digits behind the exact prefix
  while (prefix >= Limit) {
    prefix /= 10;
    ++later;
  }
  DigitAccumulator accumulator(prefix);
  unsigned first = digits.count - later;
  if (first >= digits.integerCount) {  // all of them behind the point, one after the other
    const std::uint8_t* at = text + digits.fractionStart + (first - digits.integerCount);
    for (unsigned i = 0; i < later; ++i) {
      if (!accumulator.Add(at[i] - unsigned{'0'})) overflow = true;
    }
  } else {
    for (unsigned i = first; i < digits.count; ++i) {
      if (!accumulator.Add(digits.At(text, i))) overflow = true;
    }
  }
  if (overflow) return 0;
  return accumulator.Value();
}

}  // namespace umova::decimal
