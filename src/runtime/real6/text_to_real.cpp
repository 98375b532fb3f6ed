// A typed number: [sign] digits [. digits] [E exponent], accumulated digit by digit in
// six-byte arithmetic and scaled once by the power of ten that the point and the exponent ask
// for. Every fraction digit is accumulated like an integer digit, so the accumulated value is
// the number's digits read as one integer.
#include "runtime/real6/decimal_text.h"

#include "runtime/real6/real6_ops.h"
#include "runtime/real6/scale_by_power_of_ten.h"
#include "runtime/real6/text_to_integer32.h"
#include "runtime/real6/times_ten.h"

namespace {

constexpr int LargestExponent = 63;  // the most that the letter E may add or take away
constexpr int ScalingStep = 36;      // very small numbers are scaled in two steps

constexpr TextToRealResult Invalid{false, Real6{}, 0};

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

// Takes the digits that come next into v: v := v × 10 + digit for each. Returns how many
// were taken, or -1 on an overflow.
int AccumulateDigits(Cursor& cursor, Real6& v) {
  int count = 0;
  for (; cursor.NextIsDigit(); ++cursor.at, ++count) {
    Real6Reported tenfold = TimesTen(v);
    if (tenfold.overflow) return -1;
    Real6Reported sum =
        Real6AddReporting(tenfold.value, Real6FromLongint(cursor.text[cursor.at] - '0'));
    if (sum.overflow) return -1;
    v = sum.value;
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

// v × 10^n; below 10^-36 in two steps so that the table's range is enough.
Real6Scaled Scale(Real6 v, int n) {
  if (n < -ScalingStep) {
    Real6Scaled first = ScaleByPowerOfTen(v, -ScalingStep);
    if (first.failed) return first;
    v = first.value;
    n += ScalingStep;
  }
  return ScaleByPowerOfTen(v, n);
}

Real6 Negated(Real6 v) {
  v.bytes[5] = static_cast<std::uint8_t>(v.bytes[5] ^ 0x80);
  return v;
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

  Real6 v{};
  int integerDigits = AccumulateDigits(cursor, v);
  if (integerDigits < 0) return Invalid;
  if (integerDigits == 0 && !cursor.NextIs('.')) return Invalid;

  int n = 0;
  if (cursor.NextIs('.')) {
    ++cursor.at;
    int fractionDigits = AccumulateDigits(cursor, v);
    if (fractionDigits < 0) return Invalid;
    n = -fractionDigits;
  }

  if (!ReadExponent(cursor, n)) return Invalid;

  Real6Scaled scaled = Scale(v, n);
  if (scaled.failed) return Invalid;
  v = scaled.value;

  if (minus && !v.IsZero()) v = Negated(v);
  return TextToRealResult{true, v, static_cast<std::uint8_t>(cursor.length - cursor.at)};
}
