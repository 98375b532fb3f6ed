// A browser's key events as the PC's key words.
#include "platform/browser/key_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "platform/terminal/key_words.h"

namespace umova::browser::test {

namespace {

struct Case {
  const char* key;
  const char* code;
  unsigned modifiers;
  KeyMeaning meaning;
  std::uint16_t word;
};

// A case as it is written in the table below, to paste a failing one back in.
std::string Described(const Case& c) {
  char text[128];
  std::snprintf(text, sizeof text, "{\"%s\", \"%s\", %u}", c.key, c.code, c.modifiers);
  return text;
}

void PrintTo(const Case& c, std::ostream* os) { *os << Described(c); }

constexpr KeyMeaning K = KeyMeaning::Key;
constexpr KeyMeaning None = KeyMeaning::None;
constexpr KeyMeaning Brk = KeyMeaning::Break;
constexpr unsigned S = KeyShift, C = KeyCtrl, A = KeyAlt, M = KeyMeta, G = KeyAltGraph;

class KeyEventTest : public testing::TestWithParam<Case> {};

TEST_P(KeyEventTest, GivesThePcKey) {
  const Case& c = GetParam();
  const PcKey got = PcKeyOfEvent(c.key, c.code, c.modifiers);
  EXPECT_EQ(got.meaning, c.meaning) << Described(c);
  if (c.meaning == KeyMeaning::Key) {
    char words[64];
    std::snprintf(words, sizeof words, "got %04X, want %04X", got.word, c.word);
    EXPECT_EQ(got.word, c.word) << Described(c) << ": " << words;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyEventTest, testing::Values(
    // Typed characters: the character and its key's scan code; Shift is in the character.
    Case{"a", "KeyA", 0, K, 0x1E61}, Case{"A", "KeyA", S, K, 0x1E41},
    Case{"5", "Digit5", 0, K, 0x0635}, Case{"%", "Digit5", S, K, 0x0625},
    Case{".", "Period", 0, K, 0x342E}, Case{"-", "Minus", 0, K, 0x0C2D},
    Case{"e", "KeyE", 0, K, 0x1265}, Case{" ", "Space", 0, K, 0x3920},
    Case{"5", "Numpad5", 0, K, 0x0635}, Case{".", "NumpadDecimal", 0, K, 0x342E},
    // Code page 437 beyond ASCII: no key of its own; what it lacks is no key.
    Case{"é", "Quote", 0, K, 0x0082}, Case{"ß", "Minus", 0, K, 0x00E1},
    Case{"ф", "KeyA", 0, None, 0}, Case{"€", "KeyE", G, None, 0},
    Case{"\xF0\x9F\x98\x80", "", 0, None, 0},
    // AltGr types its character, whatever Ctrl and Alt say.
    Case{"@", "KeyQ", C | A | G, K, 0x0340}, Case{"{", "Digit7", G, K, 0x1A7B},
    // Enter on either block, Esc, Backspace, Tab.
    Case{"Enter", "Enter", 0, K, 0x1C0D}, Case{"Enter", "NumpadEnter", 0, K, 0x1C0D},
    Case{"Enter", "Enter", S, K, 0x1C0D}, Case{"Enter", "Enter", C, K, 0x1C0A},
    Case{"Enter", "NumpadEnter", A, K, 0x1C00}, Case{"Escape", "Escape", 0, K, 0x011B},
    Case{"Escape", "Escape", A, K, 0x0100}, Case{"Backspace", "Backspace", 0, K, 0x0E08},
    Case{"Backspace", "Backspace", C, K, 0x0E7F}, Case{"Tab", "Tab", 0, K, 0x0F09},
    Case{"Tab", "Tab", S, K, 0x0F00},
    // Cursor, editing and function keys, with their modifiers.
    Case{"ArrowLeft", "ArrowLeft", 0, K, 0x4B00}, Case{"ArrowLeft", "ArrowLeft", C, K, 0x7300},
    Case{"ArrowUp", "Numpad8", 0, K, 0x4800}, Case{"Delete", "Delete", 0, K, 0x5300},
    Case{"F1", "F1", 0, K, 0x3B00}, Case{"F1", "F1", S, K, 0x5400},
    Case{"F1", "F1", A, K, 0x6800}, Case{"F12", "F12", C, K, 0x8A00},
    // Alt with a key: its scan code, no character; the digit row has codes of its own.
    Case{"5", "Digit5", A, K, 0x7C00}, Case{"1", "Digit1", A, K, 0x7800},
    Case{"0", "Digit0", A, K, 0x8100}, Case{"-", "Minus", A, K, 0x8200},
    Case{"=", "Equal", A, K, 0x8300}, Case{"a", "KeyA", A, K, 0x1E00},
    Case{"A", "KeyA", A | S, K, 0x1E00}, Case{"%", "Digit5", A | S, K, 0x7C00},
    Case{"[", "BracketLeft", A, K, 0x1A00}, Case{" ", "Space", A, K, 0x3920},
    Case{"a", "KeyA", M, K, 0x1E00}, Case{"c", "KeyC", C | A, K, 0x2E00},
    Case{"å", "KeyA", A, K, 0x1E00},
    // Ctrl with a letter: its control code; a few other keys have one too.
    Case{"a", "KeyA", C, K, 0x1E01}, Case{"A", "KeyA", C | S, K, 0x1E01},
    Case{"z", "KeyZ", C, K, 0x2C1A}, Case{"s", "KeyS", C, K, 0x1F13},
    Case{"[", "BracketLeft", C, K, 0x1A1B}, Case{"2", "Digit2", C, K, 0x0300},
    Case{"6", "Digit6", C, K, 0x071E}, Case{"-", "Minus", C, K, 0x0C1F},
    Case{"\\", "Backslash", C, K, 0x2B1C}, Case{"]", "BracketRight", C, K, 0x1B1D},
    Case{" ", "Space", C, K, 0x3920}, Case{"1", "Digit1", C, None, 0},
    // With Ctrl, a layout's non-ASCII letter is its physical key's; an ASCII one is itself.
    Case{"ф", "KeyA", C, K, 0x1E01}, Case{"d", "KeyH", C, K, 0x2004},
    // The break key.
    Case{"c", "KeyC", C, Brk, 0}, Case{"C", "KeyC", C | S, Brk, 0},
    Case{"с", "KeyC", C, Brk, 0}, Case{"c", "KeyI", C, Brk, 0},
    Case{"Cancel", "Pause", C, Brk, 0}, Case{"Pause", "Pause", C, Brk, 0},
    Case{"ScrollLock", "ScrollLock", C, Brk, 0}, Case{"Pause", "Pause", 0, None, 0},
    Case{"ScrollLock", "ScrollLock", 0, None, 0},
    // Keys that mean nothing to the PC.
    Case{"Shift", "ShiftLeft", S, None, 0}, Case{"Control", "ControlLeft", C, None, 0},
    Case{"CapsLock", "CapsLock", 0, None, 0}, Case{"AudioVolumeUp", "AudioVolumeUp", 0, None, 0},
    Case{"Dead", "BracketLeft", 0, None, 0}, Case{"", "", 0, None, 0}));

// Every printable ASCII character typed on its own is that character with a key's scan code,
// as the line editor stores it.
TEST(KeyEvents, EveryAsciiCharacterIsTypedAsItself) {
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    const char key[2] = {static_cast<char>(c), 0};
    const PcKey got = PcKeyOfEvent(key, "", 0);
    ASSERT_EQ(got.meaning, KeyMeaning::Key) << "{\"" << key << "\", \"\", 0}";
    EXPECT_EQ(got.word, terminal::AsciiKeyWord(static_cast<std::uint8_t>(c)))
        << "{\"" << key << "\", \"\", 0}";
    EXPECT_NE(got.word >> 8, 0) << "{\"" << key << "\", \"\", 0}";
  }
}

}  // namespace

}  // namespace umova::browser::test
