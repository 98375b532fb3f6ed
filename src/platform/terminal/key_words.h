// The key words of a PC keyboard (US layout): low byte the character code, high byte the scan
// code. Keys without a character code have character code 0.
#pragma once

#include <cstdint>

namespace umova::terminal {

// The keys without a character code that terminals send as escape sequences.
enum class ExtendedKey : std::uint8_t {
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// The modifiers of a key sequence, as xterm counts them: the parameter minus 1 is a set of bits
// (1 Shift, 2 Alt, 4 Ctrl, 8 Meta, which counts as Alt).
inline constexpr unsigned ModifierShift = 1, ModifierAlt = 2, ModifierCtrl = 4, ModifierMeta = 8;

inline constexpr std::uint16_t EscKeyWord = 0x011B;
inline constexpr std::uint16_t EnterKeyWord = 0x1C0D;
inline constexpr std::uint16_t BackspaceKeyWord = 0x0E08;
inline constexpr std::uint16_t TabKeyWord = 0x0F09;
inline constexpr std::uint16_t ShiftTabKeyWord = 0x0F00;

// The key word of a byte below 80h typed on its own: printable ASCII with its key's scan code;
// control bytes as Ctrl with a key (7Fh and 08h are Backspace, 0Dh Enter, 09h Tab, 00h
// Ctrl-2). 1Bh is the Esc key.
std::uint16_t AsciiKeyWord(std::uint8_t byte);

// The key word of an extended key with the modifiers of a sequence. Alt wins over Ctrl, Ctrl
// over Shift, as on the PC.
std::uint16_t ExtendedKeyWord(ExtendedKey key, unsigned modifiers);

// A character that is not ASCII, typed as a code page 437 byte: no key of its own, scan code 0.
inline std::uint16_t CharacterKeyWord(std::uint8_t byte) { return byte; }

// The scan code of the key (US layout) that types the printable ASCII byte `byte`, shifted or
// not; 0 for any other byte.
std::uint8_t ScanCodeOf(std::uint8_t byte);

}  // namespace umova::terminal
