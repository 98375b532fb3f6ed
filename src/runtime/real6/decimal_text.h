// Reals as decimal text: the accepted forms of a typed number and the written forms of a value.
//
// Both directions work in six-byte arithmetic step by step (reporting forms and their
// rounding); they are not correctly rounded, and at most 11 significant digits are written.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"

struct TextToRealResult {
  bool valid;
  Real6 value;       // used only when valid
  std::uint8_t left; // characters behind the number that were not taken
};

// Reads a number from the front of a text of `length` characters. Never reads past the text.
TextToRealResult TextToReal(const std::uint8_t* text, std::uint8_t length);

inline constexpr int RealTextCapacity = 52;

struct RealText {
  std::uint8_t length;
  std::uint8_t chars[RealTextCapacity];
};

// d >= 0: the fixed form with d decimals; d < 0: the scientific form with -d significant digits.
// d is first limited to -11 ... 11.
RealText RealToText(Real6 value, std::int16_t d);
