// The digits of a typed number found a run at a time and gathered in one plain integer, and
// from it the value that the six-byte accumulation gives (DigitAccumulator).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/decimal/steps/digit_accumulator.h"
#include "runtime/decimal/steps/digit_chunks.h"
#include "runtime/real6/bits.h"
#include "runtime/real6/steps/always_inline.h"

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
  UMOVA_ALWAYS_INLINE void TakeRun(const std::uint8_t* text, unsigned length, unsigned& at) {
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

  // Takes the digits from text[at] on: a run before the point, the point, a run after it;
  // true when there is a point. Most numbers have their point among their first eight
  // characters: the point taken out of them, the digits on both sides of it are one run.
  UMOVA_ALWAYS_INLINE bool TakeRuns(const std::uint8_t* text, unsigned length, unsigned& at) {
    integerStart = at;
    if (at < length) {
      std::uint64_t chunk = CharactersFrom(text, length, at);
      std::uint64_t nonDigits = NonDigits(chunk);
      if (nonDigits != 0) {
        auto integers = static_cast<unsigned>(__builtin_ctzll(nonDigits)) / 8;
        integerCount = integers;
        if ((chunk >> (8 * integers) & 0xFF) != '.') {
          if (integers != 0) value = LeadingDigitsValue(chunk, integers);
          count = integers;
          at += integers;
          return false;
        }
        // The characters behind the point moved down over it: the top byte, zero, ends the run.
        std::uint64_t front = (std::uint64_t{1} << (8 * integers)) - 1;
        std::uint64_t joined = (chunk & front) | (chunk >> 8 & ~front);
        auto run = static_cast<unsigned>(__builtin_ctzll(NonDigits(joined))) / 8;
        if (run != 0) value = LeadingDigitsValue(joined, run);
        count = run;
        fractionStart = at + integers + 1;
        if (run == 7) {
          // The fraction may go on, from the ninth character on: written so, its place does
          // not wait for the run's length to be counted, and its characters are read early.
          at += 8;
          TakeRun(text, length, at);
          return true;
        }
        at += run + 1;
        return true;
      }
    }
    TakeRun(text, length, at);
    integerCount = count;
    if (at < length && text[at] == '.') {
      fractionStart = ++at;
      TakeRun(text, length, at);
      return true;
    }
    return false;
  }

  // Digit i (0 for the first) of the number.
  unsigned At(const std::uint8_t* text, unsigned i) const {
    unsigned place = i < integerCount ? integerStart + i : fractionStart + i - integerCount;
    return text[place] - unsigned{'0'};
  }
};

// value / 10^j (1 <= j <= 7) for a value below 2^40 × 10^j, as the high half of a product:
// with k = 64 + floor(log2 10^j) and m = ceil(2^k / 10^j) (below 2^64), m × 10^j = 2^k + e with
// 0 <= e < 10^j, so value × m / 2^k = value / 10^j + value × e / (10^j × 2^k). The second term
// is below 1 / 10^j when value × 10^j < 2^k, which the bound on the value gives (checked for
// every j below), and the fraction of value / 10^j is at most 1 - 1 / 10^j: the product's
// integer part is the quotient.
struct PrefixDivisor {
  std::uint64_t multiplier;
  int shift;  // k - 64
};

inline constexpr std::array<PrefixDivisor, 8> PrefixDivisors = [] {
  std::array<PrefixDivisor, 8> t{};
  std::uint64_t power = 1;
  for (int j = 1; j < 8; ++j) {
    power *= 10;
    int shift = 63 - __builtin_clzll(power);
    real6::Wide two = real6::Wide{1} << (64 + shift);
    real6::Wide m = (two + power - 1) / power;
    // The quotient is exact for every value below 2^40 × 10^j.
    if (m >> 64 != 0 || (real6::Wide{1} << 40) * power * power >= two) throw "inexact";
    t[static_cast<unsigned>(j)] = PrefixDivisor{static_cast<std::uint64_t>(m), shift};
  }
  return t;
}();

inline std::uint64_t Quotient(std::uint64_t value, const PrefixDivisor& d) {
  return static_cast<std::uint64_t>(static_cast<real6::Wide>(value) * d.multiplier >> 64) >> d.shift;
}

inline constexpr std::uint64_t PrefixLimit = std::uint64_t{1} << 40;

// 10^0 ... 10^18.
inline constexpr std::array<std::uint64_t, 19> TenPowerOf = [] {
  std::array<std::uint64_t, 19> t{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : t) {
    p = power;
    power *= 10;
  }
  return t;
}();

// The number of digits behind the exact prefix, the smallest j >= 1 with value < 2^40 × 10^j,
// from the value's highest bit h: 2^h ... 2^(h+1) - 1 span a factor below ten, so they meet
// at most one of the limits 2^40 × 10^j. Those with that bit give `below` under `limit`, one
// more from there on.
struct LaterDigits {
  unsigned below;
  std::uint64_t limit;
};

inline constexpr std::array<LaterDigits, 64> LaterDigitCounts = [] {
  std::array<LaterDigits, 64> t{};
  for (unsigned h = 40; h < 64; ++h) {
    unsigned j = 1;
    real6::Wide limit = real6::Wide{PrefixLimit} * 10;
    while (limit <= real6::Wide{1} << h) {
      limit *= 10;
      ++j;
    }
    t[h] = LaterDigits{j, limit >> 64 != 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(limit)};
  }
  return t;
}();

// Digits accumulated as the six-byte arithmetic accumulates them (DigitAccumulator), from the
// plain integer of at most 19 of them. The steps are exact while the integer stays below 2^40,
// so they give the integer itself up to there: from the first k digits on for which
// value / 10^(count - k) reaches 2^40, the rest take the six-byte steps one by one. As long as
// value < 2^40 * 10^j, that prefix has count - j digits; j is at most 7 for a value below
// 10^19.
//
// The value comes as its exponent byte and significand, which its scaling takes as they are.
struct ValueParts {
  int exponent;               // above 255 on an overflow
  std::uint64_t significand;  // 40 bits, the leading 1 included; 0 for zero
};

UMOVA_ALWAYS_INLINE ValueParts Accumulated(const Digits& digits, const std::uint8_t* text) {
  std::uint64_t value = digits.value;
  if (value < PrefixLimit) {
    if (value == 0) return ValueParts{0, 0};
    int top = real6::HighestBit(value);
    return ValueParts{129 + top, value << (39 - top)};
  }
  std::uint64_t prefix;
  unsigned later;
  unsigned count = digits.count;  // 13 or more: 10^count > value >= 2^40
  if (value >= TenPowerOf[count - 1]) [[likely]] {
    // Without leading zeros, 1.0995... × 10^count > 10^count > value: the answer is count - 12,
    // or count - 13 below 2^40 × 10^(count - 13). Both quotients are worked out while the
    // value is still on its way, each exact where it is taken.
    std::uint64_t shorter = Quotient(value, PrefixDivisors[count - 13]);
    std::uint64_t longer = Quotient(value, PrefixDivisors[count - 12]);
    bool less = value < PrefixLimit * TenPowerOf[count - 13];
    later = count - 12 - unsigned{less};
    prefix = less ? shorter : longer;
  } else {
    const LaterDigits& c = LaterDigitCounts[static_cast<unsigned>(real6::HighestBit(value))];
    later = c.below + unsigned{value >= c.limit};
    prefix = Quotient(value, PrefixDivisors[later]);
  }
  // The digits from `first` on: the one that passes 2^40 and the one after it count, the
  // others only multiply by ten (DigitAccumulator::TimesTenSteps).
  unsigned first = digits.count - later;
  DigitAccumulator accumulator(prefix);
  accumulator.StartSteps(digits.At(text, first));
  if (later >= 2) {
    accumulator.SecondStep(digits.At(text, first + 1));
    accumulator.TimesTenSteps(later - 2);
  }
  return ValueParts{accumulator.Exponent(), accumulator.Significand()};
}

}  // namespace umova::decimal
