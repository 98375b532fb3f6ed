// Keys that a terminal reports whole, with their modifiers, when it is asked to: xterm's
// modifyOtherKeys (CSI 27 ; modifiers ; code ~) and the kitty keyboard protocol (CSI code ;
// modifiers u, CSI code u), as the key words a PC keyboard (US layout) gives for the same keys.
//
// The modifiers are a set of bits, the parameter minus 1: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta or
// Super, 16 Hyper, 32 Meta, 64 Caps Lock, 128 Num Lock. The PC knows Shift, Ctrl and Alt; the
// others count as Alt, and the lock keys change nothing here.
#pragma once

#include <cstdint>

namespace umova::terminal {

// The key word of a character typed as a character: printable ASCII as the key that types it,
// any other character as its code page 437 byte with no key of its own. A character whose
// byte is a control code (the glyphs of 01h to 1Fh, such as ☺, ♪ and ←) is no more a character
// a PC keyboard can type than one outside the code page: false for both, and for a control
// code itself.
bool TypedCharacterKeyWord(char32_t character, std::uint16_t* word);

// The key word a PC keyboard gives for the key that types `code` (a Unicode character, or one
// of kitty's numbers for the keypad) with `modifiers` held: Ctrl with a letter is its control
// code, Alt with any key has no character code, Shift alone types the shifted character.
// False when a PC keyboard has no key word for it (Ctrl with most digits, say), and for codes
// that name no key the console knows.
bool ReportedKeyWord(std::uint32_t code, unsigned modifiers, std::uint16_t* word);

}  // namespace umova::terminal
