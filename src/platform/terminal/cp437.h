// Code page 437: the glyphs of the PC's text screen and their Unicode characters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

// The Unicode character drawn for `byte`: control codes 01h-1Fh and 7Fh have their graphic
// glyphs, 00h is a blank.
char32_t Cp437Glyph(std::uint8_t byte);

// The glyph of `byte` in UTF-8 (1 to 3 bytes, never a control code).
struct Utf8Glyph {
  std::uint8_t length;
  char bytes[3];
};
const Utf8Glyph& Cp437Utf8(std::uint8_t byte);

// The byte whose glyph is `character`, when code page 437 has it. A blank maps to 20h, never
// to 00h.
bool Cp437FromUnicode(char32_t character, std::uint8_t* byte);

}  // namespace umova::terminal
