// Reported keys as PC key words.
#include "platform/terminal/reported_keys.h"

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_words.h"

namespace umova::terminal {

namespace {

constexpr unsigned AltLike = ModifierAlt | ModifierMeta | 16u | 32u;  // Alt, Super, Hyper, Meta
constexpr unsigned LockKeys = 64u | 128u;

constexpr std::uint16_t Word(unsigned scan, unsigned character) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

// kitty's numbers for the keypad's own keys, from KP_0 on, in its order.
constexpr std::uint32_t KittyKeypadFirst = 57399;
constexpr std::uint32_t KittyKeypadLast = 57427;

// The keypad's characters (KP_0 to KP_9, decimal point, /, *, -, +, Enter, =, separator) with
// the scan codes a PC keypad gives them.
constexpr std::uint16_t kKeypadCharacters[] = {
    0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34, 0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939,
    0x532E, 0x352F, 0x372A, 0x4A2D, 0x4E2B, 0x1C0D, 0x0D3D, 0x332C,
};
constexpr std::uint32_t KittyKeypadEnter = KittyKeypadFirst + 15;

// The keypad's cursor keys that follow (KP_LEFT to KP_DELETE), as the PC's cursor keys.
constexpr ExtendedKey kKeypadCursorKeys[] = {
    ExtendedKey::Left,     ExtendedKey::Right, ExtendedKey::Up,  ExtendedKey::Down,
    ExtendedKey::PageUp,   ExtendedKey::PageDown, ExtendedKey::Home, ExtendedKey::End,
    ExtendedKey::Insert,   ExtendedKey::Delete,
};

constexpr std::uint32_t Enter = 0x0D, Tab = 0x09, Esc = 0x1B, Backspace = 0x7F, Blank = 0x20;

bool KeypadKeyWord(std::uint32_t code, unsigned modifiers, std::uint16_t* word) {
  const std::uint32_t index = code - KittyKeypadFirst;
  constexpr std::uint32_t characters = sizeof kKeypadCharacters / sizeof kKeypadCharacters[0];
  constexpr std::uint32_t cursorKeys = sizeof kKeypadCursorKeys / sizeof kKeypadCursorKeys[0];
  if (index < characters) {
    // Ctrl and Alt with the keypad's characters give the PC's own codes or enter a byte by its
    // number; neither means anything to the console.
    if ((modifiers & (ModifierCtrl | AltLike)) != 0) return false;
    *word = kKeypadCharacters[index];
    return true;
  }
  if (index < characters + cursorKeys) {
    *word = ExtendedKeyWord(kKeypadCursorKeys[index - characters], modifiers);
    return true;
  }
  return false;  // KP_BEGIN, the middle key without Num Lock: no key word
}

// Enter, Tab, Esc, Backspace and the blank, with their modifiers.
bool EditingKeyWord(std::uint32_t code, unsigned modifiers, std::uint16_t* word) {
  const bool alt = (modifiers & AltLike) != 0;
  const bool ctrl = (modifiers & ModifierCtrl) != 0;
  const bool shift = (modifiers & ModifierShift) != 0;
  switch (code) {
    case Enter: *word = alt ? Word(0x1C, 0) : ctrl ? Word(0x1C, 0x0A) : EnterKeyWord; return true;
    case Tab:
      *word = alt ? Word(0xA5, 0) : ctrl ? Word(0x94, 0) : shift ? ShiftTabKeyWord : TabKeyWord;
      return true;
    case Esc: *word = alt ? Word(0x01, 0) : EscKeyWord; return true;
    case 0x08:
    case Backspace:
      *word = alt ? Word(0x0E, 0) : ctrl ? Word(0x0E, 0x7F) : BackspaceKeyWord;
      return true;
    case Blank: *word = Word(0x39, Blank); return true;
    default: return false;
  }
}

// Alt with a key of the main keyboard: no character code; the number row has codes of its own.
bool AltKeyWord(std::uint8_t character, std::uint16_t* word) {
  const std::uint8_t scan = ScanCodeOf(character);
  if (scan == 0) return false;
  constexpr std::uint8_t NumberRowFirst = 0x02, NumberRowLast = 0x0D;  // 1 to =
  *word = scan >= NumberRowFirst && scan <= NumberRowLast ? Word(scan + 0x76, 0) : Word(scan, 0);
  return true;
}

// Ctrl with a key of the main keyboard: the control code of the letters and of @ [ \ ] ^ _
// (Ctrl-2, Ctrl-6 and Ctrl-minus among them); no key word for the others.
bool CtrlKeyWord(std::uint8_t character, std::uint16_t* word) {
  switch (character) {
    case '2': character = '@'; break;
    case '6': character = '^'; break;
    case '-': character = '_'; break;
    default: break;
  }
  const bool controlRow = character >= '@' && character <= '_';
  const bool lowerRow = character >= 'a' && character <= '}';  // letters and { | }
  if (!controlRow && !lowerRow) return false;
  *word = Word(ScanCodeOf(character), character & 0x1Fu);
  return true;
}

}  // namespace

bool TypedCharacterKeyWord(char32_t character, std::uint16_t* word) {
  if (character < 0x80) {
    if (character < Blank || character == Backspace) return false;
    *word = AsciiKeyWord(static_cast<std::uint8_t>(character));
    return true;
  }
  std::uint8_t byte = 0;
  if (!Cp437FromUnicode(character, &byte) || byte < Blank) return false;
  *word = CharacterKeyWord(byte);
  return true;
}

bool ReportedKeyWord(std::uint32_t code, unsigned modifiers, std::uint16_t* word) {
  modifiers &= ~LockKeys;
  if (code == KittyKeypadEnter) return EditingKeyWord(Enter, modifiers, word);
  if (code >= KittyKeypadFirst && code <= KittyKeypadLast) {
    return KeypadKeyWord(code, modifiers, word);
  }
  if (EditingKeyWord(code, modifiers, word)) return true;
  if (code > 0x10FFFF || code < Blank || code == Backspace) return false;
  const bool ascii = code < 0x80;
  const auto byte = static_cast<std::uint8_t>(code);
  if ((modifiers & AltLike) != 0) return ascii && AltKeyWord(byte, word);
  if ((modifiers & ModifierCtrl) != 0) return ascii && CtrlKeyWord(byte, word);
  // Shift alone: xterm reports the shifted character, kitty the key's own, which for a letter
  // is its lower case.
  if ((modifiers & ModifierShift) != 0 && code >= 'a' && code <= 'z') code -= 'a' - 'A';
  return TypedCharacterKeyWord(static_cast<char32_t>(code), word);
}

}  // namespace umova::terminal
