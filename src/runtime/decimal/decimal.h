// Reals as decimal text: the accepted forms of a typed number and the written forms of a value.
//
// Both directions work in six-byte arithmetic step by step (reporting forms and their
// rounding); they are not correctly rounded, and at most 11 significant digits are written.
//
// This is what the layers above include. The steps both directions are built from stand in
// steps/: times_ten.h, powers_of_ten.h, scale_by_power_of_ten.h, text_to_integer32.h,
// real_digits.h and real_to_text.h, and the two directions themselves, text_to_real.cpp and
// real_to_text.cpp.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"

namespace umova::decimal {

using real6::Real6;

struct TextToRealResult {
  Real6 value;       // used only when valid
  bool valid;
  std::uint8_t left; // characters behind the number that were not taken
};

// Reads a number from the front of a text of `length` characters: an optional blank, "+" or
// "-", digits with at most one ".", and an optional exponent "E" or "e" with a signed decimal
// or "$"-hexadecimal integer from -63 to 63. Invalid (value zero, left 0) when the text does
// not begin with such a number, when its digits or the scaled value overflow, or when the point
// and the exponent ask for a scaling above 10^38 or below 10^-74; a value below the smallest
// six-byte real is zero and valid. Never stops, never reads past the text.
TextToRealResult TextToReal(const std::uint8_t* text, std::uint8_t length);

// The same result as one integer, for a caller that works on a value's bits: the value's bits
// (real6::LoadBits) in bits 0 to 47, `valid` in bit 48, `left` in bits 56 to 63; zero when
// not valid. It comes back in a register, where a record would be taken apart through memory.
std::uint64_t TextToRealWord(const std::uint8_t* text, std::uint8_t length);

inline constexpr int RealTextCapacity = 52;  // the longest text

// What WriteRealText may write to: the longest text and what it writes past a text's end.
inline constexpr int RealTextRoom = 80;

struct RealText {
  std::uint8_t length;                // at most RealTextCapacity
  std::uint8_t chars[RealTextRoom];  // the text, then room that RealToText may write to
};

// d >= 0: the fixed form with d decimals; d < 0: the scientific form with -d significant digits.
// d is first limited to -11 ... 11.
RealText RealToText(Real6 value, std::int16_t d);

// A text planned before it is written, so that its length is known first: for a field, or
// for a text written straight into a larger buffer.
struct RealTextPlan {
  std::uint64_t digits;  // the kept digits as eleven, then zeros (steps/real_to_text.h)
  std::int16_t exponent;
  std::int8_t decimals;  // d limited to -11 ... 11
  bool negative;
  std::uint8_t length;
};

RealTextPlan PlanRealText(Real6 value, std::int16_t d);

// Writes the planned text's `length` characters to out[0 ...], which has room for
// RealTextRoom characters; what it leaves behind the text there is unspecified.
void WriteRealText(const RealTextPlan& plan, std::uint8_t* out);

// The d with which a number is written in a field of `width` characters and `decimals`
// decimals: the decimals when they are given (zero or more); when they are not (negative), the
// scientific form with max(width - 6, 2) significant digits, d = 6 - width but at most -2.
// A width of 17 so gives the full scientific text of 17 characters.
inline std::int16_t FieldDecimals(std::int16_t width, std::int16_t decimals) {
  if (decimals >= 0) return decimals;
  return static_cast<std::int16_t>(6 - width < -2 ? 6 - width : -2);
}

}  // namespace umova::decimal
