// The console operations the dialogue does not use, on their main paths.
#include <array>
#include <string>

#include "console_fixture.h"
#include "platform/pc/pc.h"
#include "runtime/console/console_extras.h"
#include "runtime/console/console_state.h"

namespace umova::console::test {

using namespace pc;
using namespace test_support;

namespace {

using ConsoleExtrasTest = ConsoleTest;

TEST_F(ConsoleExtrasTest, WindowConfinesOutputAndPositions) {
  Start();
  SetWindow(11, 3, 15, 4);  // 5 columns, 2 rows
  EXPECT_TRUE(CursorAt(2, 10));
  // "abcde" fills the window's first row and "fg" wraps to its second. The first line end scrolls
  // "abcde" out and "xy" goes below "fg"; the second scrolls "fg" out, which leaves "xy" above
  // "z".
  WriteConsole("abcdefg\r\nxy\r\nz");
  // Wraps at the window's right column, scrolls only the window.
  EXPECT_EQ(ScreenRow(2), std::string(10, ' ') + "xy");
  EXPECT_EQ(ScreenRow(3), std::string(10, ' ') + "z");
  EXPECT_EQ(ScreenRow(4), "");
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 2);
}

TEST_F(ConsoleExtrasTest, BadWindowsAreIgnored) {
  Start();
  // Each case breaks one rule: a column below 1, a left edge right of the right edge, a column
  // past 80, a row past 25. The window must stay at the full screen each time.
  for (auto [x1, y1, x2, y2] : {std::array{0, 1, 10, 10}, std::array{5, 5, 4, 10},
                                std::array{1, 1, 81, 25}, std::array{1, 1, 80, 26}}) {
    SetWindow(x1, y1, x2, y2);
    EXPECT_EQ(Console.WindowBottomRight.column, 79);
    EXPECT_EQ(Console.WindowBottomRight.row, 24);
    EXPECT_EQ(Console.WindowTopLeft.column, 0);
  }
}

TEST_F(ConsoleExtrasTest, GotoXYIsOneBasedInsideTheWindow) {
  Start();
  GotoXY(5, 3);
  EXPECT_TRUE(CursorAt(2, 4));
  SetWindow(10, 10, 20, 20);
  // The window's corner is (9, 9) counted from zero, so position (2, 2) inside it is cell (10,
  // 10).
  GotoXY(2, 2);
  EXPECT_TRUE(CursorAt(10, 10));
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 2);
  GotoXY(12, 1);  // outside the window
  EXPECT_TRUE(CursorAt(10, 10));
}

TEST_F(ConsoleExtrasTest, ClearToEndOfLineKeepsTheCursorAndTheLeftPart) {
  Start();
  WriteConsole("abcdef\r\nghi");
  GotoXY(3, 1);
  ClearToEndOfLine();
  EXPECT_EQ(ScreenRow(0), "ab");
  EXPECT_EQ(ScreenRow(1), "ghi");
  EXPECT_TRUE(CursorAt(0, 2));
}

TEST_F(ConsoleExtrasTest, InsertAndDeleteLinesMoveTheRowsBelow) {
  Start();
  WriteConsole("1\r\n2\r\n3");
  GotoXY(1, 2);
  InsertLine();
  EXPECT_EQ(ScreenRow(0), "1");
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_EQ(ScreenRow(2), "2");
  EXPECT_EQ(ScreenRow(3), "3");
  // The first call removes the blank row just inserted and the second removes "2", so "3" arrives
  // in row 1.
  DeleteLine();
  DeleteLine();
  EXPECT_EQ(ScreenRow(1), "3");
  EXPECT_EQ(ScreenRow(2), "");
}

TEST_F(ConsoleExtrasTest, ColoursAndIntensityChangeTheAttribute) {
  Start();
  SetTextColour(14);
  SetTextBackground(1);
  // The background sits in the high half and the text colour in the low half: 1 * 16 + 14 is 0x1E.
  // Low and high video clear and set only the intensity bit, 0x08.
  EXPECT_EQ(Console.CurrentAttribute, 0x1E);
  LowVideo();
  EXPECT_EQ(Console.CurrentAttribute, 0x16);
  HighVideo();
  EXPECT_EQ(Console.CurrentAttribute, 0x1E);
  // Adding 128 asks for blinking, which is bit 7. The background stays as it was, so the result is
  // 0x80 + 0x10 + 0x02 = 0x92.
  SetTextColour(2 + 128);
  EXPECT_EQ(Console.CurrentAttribute, 0x92);
  WriteConsole("x");
  EXPECT_EQ(ScreenCell(0, 0).attribute, 0x92);
  NormVideo();
  EXPECT_EQ(Console.CurrentAttribute, 0x07);
}

TEST_F(ConsoleExtrasTest, SoundRingsTheBellOnceUntilNoSound) {
  Start();
  Sound(440);
  // A second tone without NoSound between them counts as the same sound and must not ring again.
  Sound(880);
  EXPECT_EQ(machine.screen.bells, 1);
  NoSound();
  Sound(440);
  EXPECT_EQ(machine.screen.bells, 2);
}

TEST_F(ConsoleExtrasTest, DelayReturns) {
  Start();
  Delay(0);
  Delay(2);
}

TEST_F(ConsoleExtrasTest, KeyPressedAndReadKey) {
  Start();
  EXPECT_FALSE(KeyPressed());
  machine.keys.Key(KeyF1).Type("a");
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());  // the F1 key's scan code still waits
  EXPECT_EQ(ReadKey(), 0x3B);
  EXPECT_EQ(ReadKey(), 'a');
}

TEST_F(ConsoleExtrasTest, TextModeChangesTheShape) {
  MachineSetup setup;
  // An attribute other than 0x07 shows that the mode change goes back to the start-up colours and
  // not to a fixed default.
  setup.attribute = 0x1F;
  Start(setup);
  // The window and colour are changed first so that the checks below can see SetTextMode undo
  // both.
  SetWindow(2, 2, 10, 10);
  SetTextColour(4);
  SetTextMode(1);
  EXPECT_EQ(PeekByte(BiosDataSegment, BdaVideoMode), 1);
  EXPECT_EQ(Console.WindowTopLeft.column, 0);
  EXPECT_EQ(Console.WindowBottomRight.column, 39);
  EXPECT_EQ(Console.WindowBottomRight.row, 24);
  EXPECT_EQ(Console.CurrentAttribute, 0x1F);
  EXPECT_TRUE(CursorAt(0, 0));
  // One character more than the 40 columns proves that output wraps at the new width.
  WriteConsole(std::string(41, 'x'));
  EXPECT_EQ(ScreenRow(1), "x");
}

}  // namespace

}  // namespace umova::console::test
