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

inline constexpr int RealTextCapacity = 52;

struct RealText {
  std::uint8_t length;
  std::uint8_t chars[RealTextCapacity];
};

// d >= 0: the fixed form with d decimals; d < 0: the scientific form with -d significant digits.
// d is first limited to -11 ... 11.
RealText RealToText(Real6 value, std::int16_t d);

// The d with which a number is written in a field of `width` characters and `decimals`
// decimals: the decimals when they are given (zero or more); when they are not (negative), the
// scientific form with max(width - 6, 2) significant digits, d = 6 - width but at most -2.
// A width of 17 so gives the full scientific text of 17 characters.
inline std::int16_t FieldDecimals(std::int16_t width, std::int16_t decimals) {
  if (decimals >= 0) return decimals;
  return static_cast<std::int16_t>(6 - width < -2 ? 6 - width : -2);
}

}  // namespace umova::decimal
