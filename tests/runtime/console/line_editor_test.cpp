// The keyboard line editor: limits, erasing, recalling, keys that do nothing.
#include <string>

#include "console_fixture.h"
#include "runtime/console/console_state.h"
#include "runtime/text/text_stream.h"

namespace umova::console::test {

using namespace pc;
using namespace test_support;
using namespace text;

namespace {

using LineEditorTest = ConsoleTest;

TEST_F(LineEditorTest, TakesAtMost126CharactersThenCrLf) {
  Start();
  machine.keys.Type(std::string(130, 'a') + "\r");
  std::string line = ReadConsoleLine();
  // 126 characters and CR LF fill the 128 bytes of the stream buffer exactly, so raising the limit
  // would overrun it.
  EXPECT_EQ(line, std::string(126, 'a') + "\r\n");
  EXPECT_EQ(line.size(), 128u);
  EXPECT_EQ(machine.screen.bytes, std::string(126, 'a') + "\r\n");  // the rest not even echoed
  EXPECT_EQ(ScreenRow(0), std::string(80, 'a'));
  // 126 characters are one row of 80 and 46 more; the line end then puts the cursor in row 2.
  EXPECT_EQ(ScreenRow(1), std::string(46, 'a'));
  EXPECT_TRUE(CursorAt(2, 0));
}

TEST_F(LineEditorTest, EditingKeysStillWorkOnAFullLine) {
  Start();
  // "b" finds the line full and is dropped, Backspace removes the last "a", and "c" takes the free
  // place. The literal is split because "\x08c" would be read as a single hex escape.
  machine.keys.Type(std::string(126, 'a') + "b\x08" "c\r");
  EXPECT_EQ(ReadConsoleLine(), std::string(125, 'a') + "c\r\n");
}

TEST_F(LineEditorTest, ErasingAnEmptyLineShowsNothing) {
  Start();
  // Four erasing keys come before any character. None may send a backspace, which would damage
  // whatever stands left of the input.
  machine.keys.Type("\x08\x13\x1b\x01" "x\r");
  EXPECT_EQ(ReadConsoleLine(), "x\r\n");
  EXPECT_EQ(machine.screen.bytes, "x\r\n");
}

TEST_F(LineEditorTest, BackspaceErasesOneCharacterFromScreenAndLine) {
  Start();
  machine.keys.Type("123\x08");
  machine.keys.Pause().Type("\x13");  // Ctrl-S erases like Backspace
  machine.keys.Pause().Type("\r");
  EXPECT_EQ(ReadConsoleLine(), "1\r\n");
  // Each erased character is echoed as "\b \b": step back, overwrite with a blank, step back
  // again.
  EXPECT_EQ(machine.screen.bytes, "123\b \b\b \b\r\n");
}

TEST_F(LineEditorTest, EscErasesTheLineAndCtrlFRecallsIt) {
  Start();
  machine.keys.Type("12\x1b").Pause();
  machine.keys.Type("\x06").Pause();
  machine.keys.Type("\r");
  ReadConsoleLine();
  // After Esc the row was blank and the cursor back in column 0; Ctrl-F showed both again.
  EXPECT_EQ(machine.screen.presented.at(2), "\b \b\b \b");
  EXPECT_EQ(machine.screen.presented.at(3), "12");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(StdInput.buffer), StdInput.bufferEnd),
            "12\r\n");
  EXPECT_EQ(ScreenRow(0), "12");
}

TEST_F(LineEditorTest, EscShowsABlankRow) {
  Start();
  machine.keys.Type("12\x1b").Pause().Type("\r");
  EXPECT_EQ(ReadConsoleLine(), "\r\n");
  EXPECT_EQ(ScreenRow(0), "");
}

TEST_F(LineEditorTest, ErasedCharactersCanBeRecalled) {
  Start();
  // Erasing shortens the line but leaves its bytes in the buffer. After two Backspaces the line is
  // "1", and Ctrl-F brings "2" and "3" back from there.
  machine.keys.Type("123\x08\x08\x06\r");
  EXPECT_EQ(ReadConsoleLine(), "123\r\n");
}

struct RecallCase {
  const char* name;
  const char* secondLineKeys;
  const char* secondLine;
};

class RecallTest : public ConsoleTest, public ::testing::WithParamInterface<RecallCase> {};

TEST_P(RecallTest, RecallsThePreviousLineUpToItsCr) {
  Start();
  // Both lines are queued at once; the first read stops at its own Enter and leaves the rest for
  // the second.
  machine.keys.Type("3.5\r").Type(GetParam().secondLineKeys);
  EXPECT_EQ(ReadConsoleLine(), "3.5\r\n");
  EXPECT_EQ(ReadConsoleLine(), GetParam().secondLine);
}

// Recall continues from the current position in the old line. Ctrl-D takes one character, so two
// of them give "3."; Ctrl-F takes all up to the CR, so repeating it adds nothing. A typed
// character replaces the old one in its place: Ctrl-D, "x", Ctrl-F turns "3.5" into "3x5".
INSTANTIATE_TEST_SUITE_P(
    Keys, RecallTest,
    ::testing::Values(RecallCase{"NothingTyped", "\r", "\r\n"},
                      RecallCase{"CtrlFAll", "\x06\r", "3.5\r\n"},
                      RecallCase{"CtrlFStopsAtCr", "\x06\x06\x04\x04\r", "3.5\r\n"},
                      RecallCase{"CtrlDOneByOne", "\x04\x04\r", "3.\r\n"},
                      RecallCase{"CtrlDThenType", "\x04x\x06\r", "3x5\r\n"},
                      RecallCase{"TypedOverThenRecallRest", "9\x06\r", "9.5\r\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LineEditorTest, RecallReachesTheLongestEarlierLine) {
  // A shorter line typed over a longer one still lets the longer one's tail be recalled.
  Start();
  // "9" overwrites only the "1" of "12345", and Ctrl-F then recalls "2345".
  machine.keys.Type("12345\r").Type("9\x06\r");
  ReadConsoleLine();
  EXPECT_EQ(ReadConsoleLine(), "92345\r\n");
}

TEST_F(LineEditorTest, FirstLineHasNothingToRecall) {
  Start();
  // The start zeroes the buffer, so there is no old text before or after the "7". The literal is
  // split to keep "7" out of the hex escape before it.
  machine.keys.Type("\x04\x06" "7\x06\r");
  EXPECT_EQ(ReadConsoleLine(), "7\r\n");
  EXPECT_EQ(machine.screen.bytes, "7\r\n");
}

// A key as the keyboard buffer holds it: scan code in the high byte, character in the low byte, as
// in 0x0F09 for Tab.
struct IgnoredKey {
  const char* name;
  std::uint16_t word;
};

class IgnoredKeyTest : public ConsoleTest, public ::testing::WithParamInterface<IgnoredKey> {};

TEST_P(IgnoredKeyTest, ChangesNothing) {
  Start();
  // The key stands between two characters, so one that ended, erased or extended the line would
  // change "12".
  machine.keys.Type("1").Key(GetParam().word).Type("2\r");
  EXPECT_EQ(ReadConsoleLine(), "12\r\n");
  EXPECT_EQ(machine.screen.bytes, "12\r\n");
  EXPECT_EQ(machine.screen.bells, 0);
  EXPECT_EQ(ScreenRow(0), "12");
}

// Ctrl-Z belongs here because CtrlZEndsInput is 0 after installation; the next test turns it on.
INSTANTIATE_TEST_SUITE_P(
    Keys, IgnoredKeyTest,
    ::testing::Values(IgnoredKey{"Up", KeyUp}, IgnoredKey{"Left", KeyLeft},
                      IgnoredKey{"F1", KeyF1}, IgnoredKey{"AltX", KeyAltX},
                      IgnoredKey{"Tab", 0x0F09}, IgnoredKey{"CtrlC", 0x2E03},
                      IgnoredKey{"CtrlJ", 0x240A}, IgnoredKey{"CtrlZ", 0x2C1A},
                      IgnoredKey{"CtrlB", 0x3002}, IgnoredKey{"Bell", 0x2207}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LineEditorTest, CtrlZEndsTheLineWhenAskedTo) {
  Start();
  Console.CtrlZEndsInput = 1;
  machine.keys.Type("ab\x1a");
  // The line ends with the 1Ah itself, without CR LF, and the ending is not echoed.
  EXPECT_EQ(ReadConsoleLine(), "ab\x1a");
  EXPECT_EQ(machine.screen.bytes, "ab");
}

TEST_F(LineEditorTest, ErasingAfterAWrapStaysInTheNewRowsFirstColumn) {
  MachineSetup setup;
  setup.cursorColumn = 78;
  Start(setup);
  machine.keys.Type("abcd").Pause();
  // "c" and "d" stand in row 1. The third Backspace removes "b" from the line, but the cursor is
  // already in column 0 and cannot step back to the row above.
  machine.keys.Type("\x08\x08\x08").Pause();
  machine.keys.Type("\r");
  std::string line = ReadConsoleLine();
  EXPECT_EQ(line, "a\r\n");
  EXPECT_EQ(ScreenCell(0, 78).character, 'a');
  EXPECT_EQ(ScreenCell(0, 79).character, 'b');  // left visible on the row above
  EXPECT_EQ(ScreenRow(1), "");
}

TEST_F(LineEditorTest, ErasingAfterAWrapLeavesTheCursorInColumn0) {
  MachineSetup setup;
  setup.cursorColumn = 78;
  Start(setup);
  machine.keys.Type("abcd\x08\x08\x08\r");
  ReadConsoleLine();
  using Cursor = std::pair<int, int>;
  // One picture each time a key is asked for: before the first key, then after each key's
  // echo; the Enter's goes out with the next picture.
  std::vector<Cursor> expected = {{0, 78}, {0, 79}, {1, 0}, {1, 1},
                                  {1, 2},  {1, 1},  {1, 0}, {1, 0}};
  // "b" fills column 79 and wraps at once to (1, 0), then "c" and "d" advance to (1, 2). Two
  // Backspaces return to column 0 and the third leaves the cursor there, hence the repeated last
  // entry.
  EXPECT_EQ(machine.screen.cursorAtPresent, expected);
}

TEST_F(LineEditorTest, EachKeyIsShownWhenTheNextIsAskedFor) {
  Start();
  machine.keys.Type("1.5\r");
  ReadConsoleLine();
  // Four keys give only three texts, because no further key is asked for after Enter.
  EXPECT_EQ(machine.screen.presented, (std::vector<std::string>{"1", ".", "5"}));
  WriteConsole("vvdit y");  // the Enter's echo goes out with the next picture
  EXPECT_EQ(machine.screen.presented.back(), "\r\nvvdit y");
}

TEST_F(LineEditorTest, KeysWithoutCharacterCodesDoNotLeakTheirScanCode) {
  // The scan code of an arrow is 48h, an 'H': it must not turn up in the line.
  Start();
  machine.keys.Key(KeyUp).Pause().Type("\r");
  EXPECT_EQ(ReadConsoleLine(), "\r\n");
}

}  // namespace

}  // namespace umova::console::test
