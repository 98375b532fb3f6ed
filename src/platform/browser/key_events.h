// A browser's key events as the PC's key words.
//
// A browser tells each key press exactly: the character it types in the keyboard's own layout,
// Shift already applied (`key`: "a", "A", "5", "é", or a name such as "Enter", "ArrowUp",
// "F5"), the physical key (`code`: "KeyA", "Digit5", "NumpadEnter"), and which modifiers were
// down. The PC's keyboard (US layout, as platform/terminal/key_words.h has it) gives each press
// its key word, as its BIOS would:
//   - a typed character: the character with its key's scan code, or, for a character of code
//     page 437 that is not ASCII, the character alone; a character the PC cannot type is no key;
//   - Enter on either block (the keypad's Enter too), Esc, Backspace and Tab, plain or with a
//     modifier; the cursor and editing keys and F1 to F12, with Shift, Ctrl or Alt;
//   - Alt with a key: the key's scan code and no character (Alt-5 is 7C00h); Ctrl with a
//     letter: its control code (Ctrl-A is 1E01h); Alt wins over Ctrl, Ctrl over Shift;
//   - Ctrl-C, Ctrl-Break (Ctrl with Pause, or with Scroll Lock, where the PC's Break key sat):
//     the break key.
// With Ctrl or Alt, the key is the one that types that character in the layout where it is
// ASCII (so Ctrl-C is Ctrl-C in Dvorak), otherwise the physical key's (Ctrl with the key of C
// on a Cyrillic layout). A character typed with AltGr is the character, whatever Ctrl and Alt
// say. Meta counts as Alt. Keys that mean nothing to the PC (a lone modifier, Caps Lock, a
// media key) are no key.
#pragma once

#include <cstdint>
#include <string_view>

namespace umova::browser {

// The modifiers of a key event, as bits.
inline constexpr unsigned KeyShift = 1, KeyCtrl = 2, KeyAlt = 4, KeyMeta = 8, KeyAltGraph = 16;

enum class KeyMeaning : std::uint8_t {
  None,   // no key of the PC
  Key,    // a key word
  Break,  // the break key (Ctrl-Break)
};

struct PcKey {
  KeyMeaning meaning;
  std::uint16_t word;  // for a Key: low byte the character code, high byte the scan code
};

PcKey PcKeyOfEvent(std::string_view key, std::string_view code, unsigned modifiers);

}  // namespace umova::browser
