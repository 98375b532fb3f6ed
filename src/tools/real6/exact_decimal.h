// The exact decimal value of a six-byte real. Every value is its 40-bit significand times a
// power of two, so its decimal expansion ends: 2^-n has n decimals. It is written in full,
// [-]digits[.digits], without an exponent and without zeros at the end of the decimals; a
// zero is "0".
#pragma once

#include <cstddef>

#include "umova/real6.h"

namespace umova::converter {

// The longest text: "-0." and 167 decimals, for a value with exponent byte 1 and an odd
// significand (a unit of the last place there is 2^-167).
inline constexpr std::size_t ExactDecimalLongest = 170;
// The room that writing a text takes: the decimals are written 18 at a time, and the zeros of
// the last 18 behind the last digit are taken off again.
inline constexpr std::size_t ExactDecimalRoom = 3 + 180;

// Writes the text at out, which has room for ExactDecimalRoom characters; returns its end.
char* WriteExactDecimal(umova::Real6 value, char* out);

}  // namespace umova::converter
