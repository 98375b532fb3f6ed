// A signed 32-bit integer read from a text: the exponent of a typed number.
#pragma once

#include <cstdint>

namespace umova::decimal {

struct Integer32Read {
  bool valid;
  std::int32_t value;     // 0 when not valid
  std::uint8_t position;  // the first character not taken (meaningful when valid)
};

// Reads from text[position] on, never past text[length - 1]; position <= length.
//
// An optional "+" or "-", then either "$" and hexadecimal digits or decimal digits, taken
// while they come; the first other character ends the reading and is not taken. No digit at
// all is valid and gives 0. Invalid: nothing to read at all, a sign or a "$" with nothing
// behind it, a hexadecimal value of more than 32 bits, a decimal value that passes 268435455
// before its last digit, and a result whose sign is not the one the text asks for. A
// hexadecimal reading that runs to the end of the text keeps its 32-bit pattern whatever its
// sign, so "$FFFFFFFF" there is -1.
Integer32Read TextToInteger32(const std::uint8_t* text, std::uint8_t length,
                              std::uint8_t position);

}  // namespace umova::decimal
