/*
 * Turns one browser key event into a key word, the break key or nothing. PcKeyOfEvent tries its
 * cases in a fixed order and the first that fits decides: AltGr characters, Ctrl with a break key,
 * the two tables of named keys, Alt or Ctrl with a character, and last a plain typed character.
 * For the combinations, ComboCharacter settles on an ASCII character and AltWord or CtrlWord works
 * from that character's scan code. No state is kept between events, so the result depends on the
 * two strings and the modifier bits alone.
 */
#include "platform/browser/key_events.h"

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_words.h"

namespace umova::browser {

using terminal::AsciiKeyWord;
using terminal::CharacterKeyWord;
using terminal::Cp437FromUnicode;
using terminal::ExtendedKey;
using terminal::ExtendedKeyWord;

namespace {

constexpr PcKey NoKey{KeyMeaning::None, 0};
constexpr PcKey BreakKey{KeyMeaning::Break, 0};

constexpr PcKey Key(std::uint16_t word) { return PcKey{KeyMeaning::Key, word}; }

// The character must stay below 100h, or its bits would run into the scan code: Word(0x1C, 0x0D)
// is 1C0Dh.
constexpr std::uint16_t Word(unsigned scan, unsigned character) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

// Scan codes of the keys that the PC's Alt and Ctrl words single out.
constexpr unsigned ScanEsc = 0x01, ScanDigit1 = 0x02, ScanDigit2 = 0x03, ScanDigit6 = 0x07,
                   ScanEqual = 0x0D, ScanMinus = 0x0C, ScanBackspace = 0x0E, ScanTab = 0x0F,
                   ScanBracketLeft = 0x1A, ScanBracketRight = 0x1B, ScanEnter = 0x1C,
                   ScanBackslash = 0x2B, ScanSpace = 0x39;
// Alt with the digit row's keys (1 to 0, minus, equals) has codes of its own from 78h on.
constexpr unsigned AltDigitRowOffset = 0x78 - ScanDigit1;

struct NamedKey {
  std::string_view name;
  ExtendedKey key;
};
constexpr NamedKey kExtendedKeys[] = {
    {"ArrowUp", ExtendedKey::Up},     {"ArrowDown", ExtendedKey::Down},
    {"ArrowLeft", ExtendedKey::Left}, {"ArrowRight", ExtendedKey::Right},
    {"Home", ExtendedKey::Home},      {"End", ExtendedKey::End},
    {"PageUp", ExtendedKey::PageUp},  {"PageDown", ExtendedKey::PageDown},
    {"Insert", ExtendedKey::Insert},  {"Delete", ExtendedKey::Delete},
    {"F1", ExtendedKey::F1},          {"F2", ExtendedKey::F2},
    {"F3", ExtendedKey::F3},          {"F4", ExtendedKey::F4},
    {"F5", ExtendedKey::F5},          {"F6", ExtendedKey::F6},
    {"F7", ExtendedKey::F7},          {"F8", ExtendedKey::F8},
    {"F9", ExtendedKey::F9},          {"F10", ExtendedKey::F10},
    {"F11", ExtendedKey::F11},        {"F12", ExtendedKey::F12},
};

// The character that a US keyboard types with the physical key `code`, without Shift; 0 when
// it has none there.
char UsCharacterOfCode(std::string_view code) {
  // The size is tested first so that code[3] exists. "KeyQ" gives 'q', in lower case.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  // "Digit5" gives '5'; the keypad's "Numpad5" has another length and ends as 0.
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return code[5];
  }
  struct Named {
    std::string_view code;
    char character;
  };
  constexpr Named kPunctuation[] = {
      {"Minus", '-'},     {"Equal", '='},     {"BracketLeft", '['}, {"BracketRight", ']'},
      {"Backslash", '\\'}, {"Semicolon", ';'}, {"Quote", '\''},      {"Backquote", '`'},
      {"Comma", ','},     {"Period", '.'},    {"Slash", '/'},       {"Space", ' '},
  };
  for (const Named& named : kPunctuation) {
    if (named.code == code) return named.character;
  }
  return 0;
}

// The one character of `key` (UTF-8), when it holds exactly one: false for a key's name.
bool SingleCharacter(std::string_view key, char32_t* character) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte tells how long the character must be, and 0 marks a byte that cannot start one.
  // "F5" starts with an ASCII byte, so its length would be 1 against a size of 2: a name.
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || key.size() != length) return false;
  char32_t value = lead;
  // For "é" (C3h A9h) the mask is 1Fh and leaves 03h; the second byte then adds six bits, giving
  // E9h.
  if (length > 1) value &= 0x7Fu >> length;  // the lead byte's own bits
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(key[i]);
    // A malformed character is refused before the result is written, so the caller's value stays
    // as it was.
    if ((next & 0xC0u) != 0x80u) return false;
    value = value << 6 | (next & 0x3Fu);
  }
  *character = value;
  return true;
}

bool IsPrintableAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// The character a combination with Ctrl or Alt stands on: the typed one where it is ASCII,
// otherwise the physical key's; 0 for none.
char ComboCharacter(std::string_view key, std::string_view code) {
  char32_t typed = 0;
  if (SingleCharacter(key, &typed) && IsPrintableAscii(typed)) return static_cast<char>(typed);
  return UsCharacterOfCode(code);
}

unsigned ScanCodeOf(char character) {
  return AsciiKeyWord(static_cast<std::uint8_t>(character)) >> 8;
}

PcKey AltWord(char character) {
  const unsigned scan = ScanCodeOf(character);
  if (scan == 0) return NoKey;
  // Space keeps its character under Alt; the last return would give it character 0.
  if (scan == ScanSpace) return Key(Word(ScanSpace, ' '));
  // The digit row's scan codes 02h to 0Dh move up by 76h: minus, 0Ch, becomes 8200h.
  if (scan >= ScanDigit1 && scan <= ScanEqual) return Key(Word(scan + AltDigitRowOffset, 0));
  return Key(Word(scan, 0));
}

PcKey CtrlWord(char character) {
  const unsigned scan = ScanCodeOf(character);
  // Capitals are folded first, so Ctrl with Shift and a letter gives the same word as Ctrl alone.
  const char lower = character >= 'A' && character <= 'Z' ? static_cast<char>(character + 32)
                                                          : character;
  if (lower >= 'a' && lower <= 'z') {
    if (lower == 'c') return BreakKey;
    // Letters count from 1, so 'z' gives the control code 1Ah.
    return Key(Word(scan, static_cast<unsigned>(lower - 'a' + 1)));
  }
  // The remaining keys are told apart by scan code, so characters that share a US key, such as 6
  // and ^, share a word.
  switch (scan) {
    case ScanDigit2: return Key(Word(ScanDigit2, 0x00));
    case ScanDigit6: return Key(Word(ScanDigit6, 0x1E));
    case ScanMinus: return Key(Word(ScanMinus, 0x1F));
    case ScanBracketLeft: return Key(Word(ScanBracketLeft, 0x1B));
    case ScanBackslash: return Key(Word(ScanBackslash, 0x1C));
    case ScanBracketRight: return Key(Word(ScanBracketRight, 0x1D));
    case ScanSpace: return Key(Word(ScanSpace, ' '));
    default: return NoKey;
  }
}

PcKey TypedCharacter(char32_t character) {
  if (IsPrintableAscii(character)) return Key(AsciiKeyWord(static_cast<std::uint8_t>(character)));
  std::uint8_t byte = 0;
  // Control characters and DEL fail both tests and are no key; "é" goes on as byte 82h of code
  // page 437.
  if (character >= 0x80 && Cp437FromUnicode(character, &byte)) return Key(CharacterKeyWord(byte));
  return NoKey;
}

// Enter, Esc, Backspace and Tab: plain, with Shift, with Ctrl, with Alt.
struct EditingKey {
  std::string_view name;
  std::uint16_t plain, shift, ctrl, alt;
};
constexpr EditingKey kEditingKeys[] = {
    {"Enter", Word(ScanEnter, 0x0D), Word(ScanEnter, 0x0D), Word(ScanEnter, 0x0A),
     Word(ScanEnter, 0)},
    {"Escape", Word(ScanEsc, 0x1B), Word(ScanEsc, 0x1B), Word(ScanEsc, 0x1B), Word(ScanEsc, 0)},
    {"Backspace", Word(ScanBackspace, 0x08), Word(ScanBackspace, 0x08), Word(ScanBackspace, 0x7F),
     Word(ScanBackspace, 0)},
    {"Tab", Word(ScanTab, 0x09), Word(ScanTab, 0), Word(0x94, 0), Word(0xA5, 0)},
};

// Asked only with Ctrl down. Pause without Ctrl matches nothing further on and ends as no key.
bool IsBreakKey(std::string_view key, std::string_view code) {
  return key == "Pause" || key == "Cancel" || code == "Pause" || code == "ScrollLock";
}

}  // namespace

PcKey PcKeyOfEvent(std::string_view key, std::string_view code, unsigned modifiers) {
  const bool alt = (modifiers & (KeyAlt | KeyMeta)) != 0;
  const bool ctrl = (modifiers & KeyCtrl) != 0;
  const bool shift = (modifiers & KeyShift) != 0;
  char32_t typed = 0;
  const bool isCharacter = SingleCharacter(key, &typed);
  // This must come first: AltGr can arrive with Ctrl and Alt set as well, and an @ typed with it
  // would otherwise end in AltWord.
  if (isCharacter && (modifiers & KeyAltGraph) != 0) return TypedCharacter(typed);
  if (ctrl && IsBreakKey(key, code)) return BreakKey;

  for (const EditingKey& editing : kEditingKeys) {
    if (editing.name != key) continue;
    // Alt is looked at before Ctrl and Ctrl before Shift, so Ctrl-Shift-Tab takes the Ctrl column,
    // 9400h.
    return Key(alt ? editing.alt : ctrl ? editing.ctrl : shift ? editing.shift : editing.plain);
  }
  for (const NamedKey& named : kExtendedKeys) {
    if (named.name != key) continue;
    // The bits are rebuilt because the terminal code has modifier constants of its own; Meta is
    // already counted as Alt here.
    unsigned xtermModifiers = (shift ? terminal::ModifierShift : 0) |
                              (alt ? terminal::ModifierAlt : 0) |
                              (ctrl ? terminal::ModifierCtrl : 0);
    return Key(ExtendedKeyWord(named.key, xtermModifiers));
  }
  if (alt || ctrl) {
    // A dead key arrives as the name "Dead", so its physical key decides: Alt with the code "KeyE"
    // is Alt-E.
    const char character = ComboCharacter(isCharacter ? key : std::string_view{}, code);
    if (character == 0) return NoKey;
    return alt ? AltWord(character) : CtrlWord(character);
  }
  if (isCharacter) return TypedCharacter(typed);
  return NoKey;
}

}  // namespace umova::browser
