// The digits of a typed number read as one integer, as the decimal text accumulates them:
// v := v × 10 + digit for each digit, in six-byte arithmetic.
#pragma once

#include <cstdint>

#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"

namespace umova::decimal {

// The bits (real6::LoadBits) of an integer below 2^40, which a six-byte real holds exactly.
inline std::uint64_t ExactIntegerBits(std::uint64_t n) {
  if (n == 0) return 0;
  int top = real6::HighestBit(n);
  std::uint64_t fraction = n << (39 - top) & decimal::FractionMask;
  return fraction << 8 | static_cast<std::uint64_t>(129 + top);
}

// While v × 10 + digit stays below 2^40 every one of those steps is exact, so the digits are
// gathered in a plain integer until then; the value is the same to the bit.
//
// From 2^40 on, v is held as its exponent byte and 40-bit significand and each step is the
// two operations: v × 10 rounded as TimesTen rounds it, then the digit added as the sum's
// steps add it. The sum ignores an operand 41 or more exponent steps below the other, which a
// digit d (exponent byte 129 + HighestBit(d)) is from a tenfold value's exponent byte
// 170 + HighestBit(d) on. Below that the tenfold value T lies under 2^44 (after the first step
// v is 2^40 or more and T at least 2^43, so only 8 and 9 still count, and only below 2^44),
// its unit u is at most 16, the digit aligned to T loses no bit, and the sum's steps give T + d
// rounded to 40 bits, halves up: with its half unit T + d either stays below the next power of
// two, rounded in units of u, or reaches it, and is rounded in units of 2u from T + d less at
// most its lowest bit, which lies below the half unit and crosses no multiple of 2u.
class DigitAccumulator {
 public:
  DigitAccumulator() = default;
  // Starts from the exact integer v (below 2^40).
  explicit DigitAccumulator(std::uint64_t v) : exact_(v) {}

  // Takes one digit more; false on an overflow.
  bool Add(unsigned digit) {
    if (!inReal_) {
      std::uint64_t next = exact_ * 10 + digit;
      if (next < ExactLimit) {
        exact_ = next;
        return true;
      }
      EnterReal();
    }
    return Step(digit);
  }

  // Goes over to the six-byte steps from the exact integer v (below 2^40) with the digit that
  // takes v × 10 + digit to 2^40 or more.
  void StartSteps(unsigned digit) {
    int top = real6::HighestBit(exact_);  // v is 2^36 or more
    exponent_ = 129 + top;
    significand_ = exact_ << (39 - top);
    inReal_ = true;
    Step(digit);  // the first step, from below 2^40: it cannot overflow
  }

  // The step of one more digit after StartSteps: the second past 2^40, the last whose digit
  // may still count.
  void SecondStep(unsigned digit) { Step(digit); }

  // The steps of `count` more digits after SecondStep, which only multiply by ten: the digit
  // never counts any more. After StartSteps v is 2^40 or more, after SecondStep at least
  // round(10 × 2^40) > 2^43, so the next tenfold value lies above 2^46, at an exponent byte of
  // 175 or more, beyond 170 + HighestBit(d) for every digit d.
  //
  // Taken on locals in a tight loop. The exponent byte only grows, so an overflow past 255 at
  // any step is one at the end (Exponent above 255).
  void TimesTenSteps(unsigned count) {
    int exponent = exponent_;
    std::uint64_t significand = significand_;
    for (unsigned i = 0; i < count; ++i) TimesTenStep(exponent, significand);
    exponent_ = exponent;
    significand_ = significand;
  }

  // Takes the digits from text[at] on, up to the first character that is not one: at moves
  // past them. False on an overflow.
  bool Take(const std::uint8_t* text, unsigned length, unsigned& at) {
    unsigned digit;
    unsigned i = at;
    for (; i < length && (digit = text[i] - unsigned{'0'}) < 10; ++i) {
      if (!Add(digit)) return false;
    }
    at = i;
    return true;
  }

  // After StartSteps, the value's exponent byte (above 255 on an overflow) and its 40-bit
  // significand, the leading 1 included.
  int Exponent() const { return exponent_; }
  std::uint64_t Significand() const { return significand_; }

  // The value's bits (real6::LoadBits).
  std::uint64_t Value() const {
    if (!inReal_) return ExactIntegerBits(exact_);
    return real6::Pack(exponent_, 0, significand_ << 8);
  }

 private:
  static constexpr std::uint64_t ExactLimit = std::uint64_t{1} << 40;

  void EnterReal() {
    std::uint64_t v = ExactIntegerBits(exact_);
    exponent_ = static_cast<int>(v & 0xFF);
    significand_ = (v >> 8 & decimal::FractionMask) | real6::SignificandTop;
    inReal_ = true;
  }

  // v := v × 10 + digit on a v of 2^36 or more; false on an overflow. The digit d counts while
  // the tenfold value's exponent byte e is below 170 + HighestBit(d), that is while
  // 2d >= 2^(e - 168); e is 168 or more, as the tenfold value is 2^39 or more.
  bool Step(unsigned digit) {
    TimesTenStep(exponent_, significand_);
    if (exponent_ > 255) return false;
    if (exponent_ <= 172 && (std::uint64_t{digit} << 1 >> (exponent_ - 168)) != 0) AddDigit(digit);
    return true;
  }

  // m := 10 m, rounded, with its exponent byte: 5m one place up, 5m rounded from 42 or 43
  // bits to 40, halves up. No rounding here carries into a 41st bit: 5m is a multiple of 5
  // below 5 × 2^40; below 2^42 it is at most 2^42 - 4 (2^42 leaves 4 over a multiple of 5),
  // which rounds to 2^40 - 1 at most, and from 2^42 on it rounds by 3 bits to at most
  // 5 × 2^37. So this is TimesTen's product.
  static void TimesTenStep(int& exponent, std::uint64_t& significand) {
    std::uint64_t five = significand * 5;
    int wide = static_cast<int>(five >> 42);  // 5m has 42 or 43 bits: drop 2 or 3
    significand = (five + (std::uint64_t{2} << wide)) >> (2 + wide);
    exponent += 3 + wide;
  }

  // v := T + digit, rounded, for a tenfold value T below 2^44 (exponent byte 168 ... 172).
  void AddDigit(unsigned digit) {
    int shift = exponent_ - 168;
    std::uint64_t sum = (significand_ << shift) + digit;
    // The sum lies at 2^40 or above, and has the tenfold value's 40 + shift bits or one more
    // where the digit carries past them: counted without a search for its highest bit.
    int drop = shift + static_cast<int>(sum >> (40 + shift));
    std::uint64_t rounded = (sum + (std::uint64_t{1} << (drop - 1))) >> drop;
    exponent_ = 168 + drop;
    if (rounded >> 40 != 0) {
      rounded >>= 1;
      exponent_ += 1;
    }
    significand_ = rounded;
  }

  std::uint64_t exact_ = 0;
  bool inReal_ = false;
  int exponent_ = 0;               // while inReal_: the exponent byte of v
  std::uint64_t significand_ = 0;  // and its significand, the leading 1 included
};

}  // namespace umova::decimal
