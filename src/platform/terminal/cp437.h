// Code page 437: the glyphs of the PC's text screen and their Unicode characters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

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
