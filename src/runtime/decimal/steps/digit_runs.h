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

  // Takes the run of digits from text[at] on, eight characters looked at a time: all digits,
  // or the digits in front of the first that is not one (the text's end reads as zero bytes).
  // The work is done on locals: the text's characters may alias anything.
  void TakeRun(const std::uint8_t* text, unsigned length, unsigned& at) {
    static constexpr std::uint64_t SmallPowers[8] = {1,     10,     100,     1000,
                                                     10000, 100000, 1000000, 10000000};
    std::uint64_t v = value;
    unsigned i = at;
    while (i < length) {
      std::uint64_t chunk = CharactersFrom(text, length, i);
      std::uint64_t nonDigits = NonDigits(chunk);
      if (nonDigits == 0) {  // eight digits, all within the text
        v = v * 100000000 + EightDigitsValue(chunk ^ EachByte('0'));
        i += 8;
        continue;
      }
      auto run = static_cast<unsigned>(__builtin_ctzll(nonDigits)) / 8;
      if (run != 0) {
        v = v * SmallPowers[run] + LeadingDigitsValue(chunk, run);
        i += run;
      }
      break;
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
  // value / 10^j stays below 2^40 while value < 2^40 * 10^j.
  static constexpr std::uint64_t PrefixDivisors[8] = {1,      10,      100,      1000,
                                                      10000,  100000,  1000000,  10000000};
  static constexpr std::uint64_t PrefixLimits[8] = {
      Limit,           Limit * 10,     Limit * 100,     Limit * 1000,
      Limit * 10000,   Limit * 100000, Limit * 1000000, ~std::uint64_t{0}};
  if (digits.value < Limit) return ExactIntegerBits(digits.value);
  unsigned later = 1;  // digits behind the exact prefix
  while (digits.value >= PrefixLimits[later]) ++later;
  std::uint64_t prefix = digits.value / PrefixDivisors[later];
  // The digits from `first` on: the one that passes 2^40, then the others, in the runs before
  // and after the point.
  unsigned first = digits.count - later;
  DigitAccumulator accumulator(prefix);
  accumulator.StartSteps(digits.At(text, first));
  unsigned next = first + 1;
  if (next < digits.integerCount) {
    accumulator.Steps(text + digits.integerStart + next, digits.integerCount - next);
    next = digits.integerCount;
  }
  accumulator.Steps(text + digits.fractionStart + (next - digits.integerCount),
                    digits.count - next);
  overflow = accumulator.Overflowed();
  if (overflow) return 0;
  return accumulator.Value();
}

}  // namespace umova::decimal
