// A typed number: [sign] digits [. digits] [E exponent], accumulated digit by digit in
// six-byte arithmetic and scaled once by the power of ten that the point and the exponent ask
// for. Every fraction digit is accumulated like an integer digit, so the accumulated value is
// the number's digits read as one integer.
#include "runtime/decimal/decimal.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "runtime/decimal/steps/scale_by_power_of_ten.h"
#include "runtime/decimal/steps/text_to_integer32.h"
#include "runtime/decimal/steps/times_ten.h"
#include "runtime/real6/bits.h"

namespace umova::decimal {

namespace {

constexpr int LargestExponent = 63;  // the most that the letter E may add or take away
constexpr int ScalingStep = 36;      // very small numbers are scaled in two steps

constexpr TextToRealResult Invalid{Real6{}, false, 0};

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The reading position in a text; every look at a character is bounded by the length.
struct Cursor {
  const std::uint8_t* text;
  unsigned length;
  unsigned at;

  bool AtEnd() const { return at >= length; }
  bool NextIs(std::uint8_t c) const { return !AtEnd() && text[at] == c; }
  bool NextIsDigit() const { return !AtEnd() && IsDigit(text[at]); }
};

// The digits of a number, read as one integer: v := v × 10 + digit for each digit, in
// six-byte arithmetic. While v × 10 + digit stays below 2^40 every one of those steps is exact,
// so the digits are gathered in a plain integer until then; the value is the same to the bit.
// Values are held as their bits (real6::LoadBits).
class DigitAccumulator {
 public:
  // False on an overflow.
  bool Add(int digit) {
    if (!inReal_) {
      std::uint64_t next = exact_ * 10 + static_cast<std::uint64_t>(digit);
      if (next < ExactLimit) {
        exact_ = next;
        return true;
      }
      real_ = ExactReal(exact_);
      inReal_ = true;
    }
    std::uint64_t tenfold = decimal::TimesTenBits(real_);
    if (tenfold == decimal::NoValue) return false;
    real6::ResultBits sum = real6::AddBits(tenfold, real6::FromLongintBits(digit));
    real_ = real6::ValueOf(sum);
    return !real6::Overflowed(sum);
  }

  std::uint64_t Value() const { return inReal_ ? real_ : ExactReal(exact_); }

 private:
  static constexpr std::uint64_t ExactLimit = std::uint64_t{1} << 40;

  // An integer below 2^40, which a six-byte real holds exactly.
  static std::uint64_t ExactReal(std::uint64_t n) {
    if (n == 0) return 0;
    int top = 63 - __builtin_clzll(n);
    std::uint64_t fraction = n << (39 - top) & decimal::FractionMask;
    return fraction << 8 | static_cast<std::uint64_t>(129 + top);
  }

  std::uint64_t exact_ = 0;
  bool inReal_ = false;
  std::uint64_t real_ = 0;
};

// Takes the digits that come next into the accumulator. Returns how many were taken, or -1
// on an overflow.
int AccumulateDigits(Cursor& cursor, DigitAccumulator& digits) {
  int count = 0;
  for (; cursor.NextIsDigit(); ++cursor.at, ++count) {
    if (!digits.Add(cursor.text[cursor.at] - '0')) return -1;
  }
  return count;
}

// The exponent part, when the text goes on with "E" or "e": adds it to n. False when it is
// not valid or lies outside -63 ... 63.
bool ReadExponent(Cursor& cursor, int& n) {
  if (!cursor.NextIs('E') && !cursor.NextIs('e')) return true;
  ++cursor.at;
  Integer32Read exponent = TextToInteger32(cursor.text, static_cast<std::uint8_t>(cursor.length),
                                           static_cast<std::uint8_t>(cursor.at));
  if (!exponent.valid || exponent.value < -LargestExponent || exponent.value > LargestExponent) {
    return false;
  }
  cursor.at = exponent.position;
  n += exponent.value;
  return true;
}

// v × 10^n on bits; below 10^-36 in two steps so that the table's range is enough.
std::uint64_t Scale(std::uint64_t v, int n) {
  if (n < -ScalingStep) {
    v = decimal::ScaleBits(v, -ScalingStep);
    if (v == decimal::NoValue) return v;
    n += ScalingStep;
  }
  return decimal::ScaleBits(v, n);
}

// A valid result, put together in one register where the record is eight bytes in
// little-endian order (doc/performance.md, "Results in one register").
template <class Result>
Result ValidResult(std::uint64_t value, unsigned left) {
  if constexpr (std::endian::native == std::endian::little && sizeof(Result) == 8 &&
                offsetof(Result, valid) == 6 && offsetof(Result, left) == 7) {
    // As std::bit_cast, which not every standard library of C++20 has yet.
    const std::uint64_t bits = value | std::uint64_t{1} << 48 | std::uint64_t{left} << 56;
    Result result;
    std::memcpy(static_cast<void*>(&result), &bits, sizeof result);
    return result;
  } else {
    return Result{real6::StoreBits(value), true, static_cast<std::uint8_t>(left)};
  }
}

}  // namespace

TextToRealResult TextToReal(const std::uint8_t* text, std::uint8_t length) {
  Cursor cursor{text, length, 0};
  if (cursor.AtEnd()) return Invalid;

  bool minus = false;
  if (cursor.NextIs(' ') || cursor.NextIs('+') || cursor.NextIs('-')) {
    minus = cursor.NextIs('-');
    ++cursor.at;
  }

  DigitAccumulator digits;
  int integerDigits = AccumulateDigits(cursor, digits);
  if (integerDigits < 0) return Invalid;
  if (integerDigits == 0 && !cursor.NextIs('.')) return Invalid;

  int n = 0;
  if (cursor.NextIs('.')) {
    ++cursor.at;
    int fractionDigits = AccumulateDigits(cursor, digits);
    if (fractionDigits < 0) return Invalid;
    n = -fractionDigits;
  }

  if (!ReadExponent(cursor, n)) return Invalid;

  std::uint64_t v = Scale(digits.Value(), n);
  if (v == decimal::NoValue) return Invalid;

  if (minus && (v & 0xFF) != 0) v |= real6::SignBit;  // a zero stays positive
  return ValidResult<TextToRealResult>(v, cursor.length - cursor.at);
}

}  // namespace umova::decimal
