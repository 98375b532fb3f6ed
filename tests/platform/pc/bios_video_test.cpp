// The text-screen adapter: modes, cursor, scrolling, cells, the CRT controller, the tick.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "support/machine_screen.h"

namespace umova::pc::test {

using namespace test_support;

namespace {

// Drives the text-screen adapter through BIOS calls and I/O ports, then reads the outcome back
// from the BIOS data area, the CRT controller, the cells, or the record machine.screen keeps of
// what the front end was told. The fixture does not boot by itself, so a test calls Boot before it
// touches the machine. The mode and scroll tests build on the same fixture and take their cases
// from tables.
class BiosVideoTest : public ::testing::Test {
 protected:
  void Boot(const MachineSetup& setup = MachineSetup{}) { machine.Boot(setup); }
  TestMachine machine;
};

// The mode asked for, then what must be found afterwards; modeAfter differs from mode where the
// request falls back to another mode.
struct ModeCase {
  std::uint8_t mode;
  std::uint8_t modeAfter;
  std::uint8_t columns;
  std::uint16_t segment;
  std::uint16_t crtcPort;
};

class SetModeTest : public BiosVideoTest, public ::testing::WithParamInterface<ModeCase> {};

// The setup starts away from the expected result, so 25 rows, attribute 07h and cursor row 0 can
// only come from the mode set and not be left over from boot.
TEST_P(SetModeTest, SetsTheShapeAndBlanks) {
  MachineSetup setup;
  setup.rows = 50;
  setup.attribute = 0x4E;
  setup.cursorRow = 3;
  Boot(setup);
  BiosSetVideoMode(GetParam().mode);
  BiosVideoMode video = BiosReadVideoMode();
  EXPECT_EQ(video.mode, GetParam().modeAfter);
  EXPECT_EQ(video.columns, GetParam().columns);
  ScreenShape shape = CurrentScreenShape();
  EXPECT_EQ(shape.rows, 25);
  EXPECT_EQ(shape.segment, GetParam().segment);
  EXPECT_EQ(PeekWord(BiosDataSegment, BdaCrtcPort), GetParam().crtcPort);
  // The font query answers with the number of the last row, so 25 rows read as 24.
  EXPECT_EQ(BiosFontInfo(0), 24);
  EXPECT_EQ(ScreenCell(10, 10).character, ' ');
  EXPECT_EQ(ScreenCell(10, 10).attribute, 0x07);
  EXPECT_EQ(BiosReadCursor().row, 0);
  EXPECT_EQ(machine.screen.modeSets, 1);
}

// Modes 0 to 3 and 7 keep their numbers, and 7 alone moves the cells to B000h and the controller
// to 3B4h. The graphics modes 04h and 13h end up as text mode 3.
INSTANTIATE_TEST_SUITE_P(Modes, SetModeTest,
                         ::testing::Values(ModeCase{0, 0, 40, 0xB800, 0x3D4},
                                           ModeCase{1, 1, 40, 0xB800, 0x3D4},
                                           ModeCase{2, 2, 80, 0xB800, 0x3D4},
                                           ModeCase{3, 3, 80, 0xB800, 0x3D4},
                                           ModeCase{7, 7, 80, 0xB000, 0x3B4},
                                           ModeCase{0x04, 3, 80, 0xB800, 0x3D4},
                                           ModeCase{0x13, 3, 80, 0xB800, 0x3D4}));

// With 43 rows the answer is 42. An adapter that reports no rows leaves the caller's value as it
// was, so a second value, 55h, shows that the 0 is not a fixed answer.
TEST_F(BiosVideoTest, FontQueryAnswersRowsOnlyWhenTheAdapterReportsThem) {
  MachineSetup setup;
  setup.rows = 43;
  Boot(setup);
  EXPECT_EQ(BiosFontInfo(0), 42);
  setup.adapterReportsRows = false;
  Boot(setup);
  EXPECT_EQ(BiosFontInfo(0), 0);
  EXPECT_EQ(BiosFontInfo(0x55), 0x55);
}

// The data area packs the row into the high byte and the column into the low one, giving 0409h.
// The controller counts cells from the top left instead: 4 * 80 + 9 = 329.
TEST_F(BiosVideoTest, CursorGoesToTheBiosDataAreaAndTheCrtController) {
  Boot();
  BiosSetCursor(4, 9);
  EXPECT_EQ(PeekWord(BiosDataSegment, BdaCursorPage0), 0x0409);
  EXPECT_EQ(CrtCursorLocation(), 4 * 80 + 9);
  BiosCursor cursor = BiosReadCursor();
  EXPECT_EQ(cursor.row, 4);
  EXPECT_EQ(cursor.column, 9);
}

TEST_F(BiosVideoTest, CellsAreWrittenAndReadAtTheCursor) {
  Boot();
  BiosSetCursor(2, 3);
  BiosWriteCell(0x09, 0x1F);  // a control code shows as its glyph
  EXPECT_EQ(ScreenCell(2, 3).character, 0x09);
  EXPECT_EQ(ScreenCell(2, 3).attribute, 0x1F);
  BiosCell cell = BiosReadCell();
  EXPECT_EQ(cell.character, 0x09);
  EXPECT_EQ(cell.attribute, 0x1F);
  EXPECT_EQ(BiosReadCursor().column, 3);  // the cursor does not move
}

// Rows 0-4 of a 10 x 5 screen hold "A0".."A4" in columns 0-1 and "B0".."B4" in 8-9.
void FillRows() {
  for (std::uint8_t row = 0; row < 5; ++row) {
    const char text[] = {'A', static_cast<char>('0' + row), 'B', static_cast<char>('0' + row)};
    const std::uint8_t columns[] = {0, 1, 8, 9};
    for (int i = 0; i < 4; ++i) {
      // Writing a cell leaves the cursor where it is, so it has to be placed anew for each
      // character.
      BiosSetCursor(row, columns[i]);
      BiosWriteCell(static_cast<std::uint8_t>(text[i]), 0x07);
    }
  }
}

// A count of 0 blanks the whole window; rows holds the full screen expected afterwards, top row
// first.
struct ScrollCase {
  const char* name;
  bool up;
  std::uint8_t lines;
  std::vector<std::string> rows;
};

class ScrollTest : public BiosVideoTest, public ::testing::WithParamInterface<ScrollCase> {};

// The "B" columns lie outside the window and must survive every case, as must rows 0 and 4.
TEST_P(ScrollTest, MovesOnlyTheWindow) {
  MachineSetup setup;
  setup.columns = 10;
  setup.rows = 5;
  Boot(setup);
  FillRows();
  // The window: rows 1-3, columns 0-1 (or beyond the screen, which is clipped).
  if (GetParam().up) {
    // After the count and the attribute come the top row, left column, bottom row and right
    // column. Up by one, row 1 takes "A2", row 2 takes "A3", row 3 turns blank and "A1" is lost.
    BiosScrollUp(GetParam().lines, 0x70, 1, 0, 3, 1);
  } else {
    BiosScrollDown(GetParam().lines, 0x70, 1, 0, 3, 1);
  }
  for (std::size_t row = 0; row < 5; ++row) {
    EXPECT_EQ(ScreenRow(static_cast<int>(row)), GetParam().rows[row]) << row;
  }
  // The front end hears of each scroll before it, through the hook of its direction.
  const std::vector<int> told{GetParam().lines};
  // The count is reported as the caller gave it: 0 and 7 are not turned into the window's height
  // of 3.
  EXPECT_EQ(machine.screen.scrolls, GetParam().up ? told : std::vector<int>{});
  EXPECT_EQ(machine.screen.scrollsDown, GetParam().up ? std::vector<int>{} : told);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScrollTest,
    ::testing::Values(
        ScrollCase{"UpOne", true, 1, {"A0      B0", "A2      B1", "A3      B2", "        B3", "A4      B4"}},
        ScrollCase{"UpAll", true, 0, {"A0      B0", "        B1", "        B2", "        B3", "A4      B4"}},
        ScrollCase{"UpMoreThanHeight", true, 7, {"A0      B0", "        B1", "        B2", "        B3", "A4      B4"}},
        ScrollCase{"DownOne", false, 1, {"A0      B0", "        B1", "A1      B2", "A2      B3", "A4      B4"}},
        ScrollCase{"DownAll", false, 0, {"A0      B0", "        B1", "        B2", "        B3", "A4      B4"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The corner 200, 200 is cut back to 24, 79. The cells just above and just left of the window keep
// 07h, which shows that the clipping does not shift the near edges.
TEST_F(BiosVideoTest, ScrollBlanksInTheGivenAttributeAndClipsToTheScreen) {
  Boot();
  BiosScrollUp(0, 0x2A, 20, 70, 200, 200);
  EXPECT_EQ(ScreenCell(24, 79).attribute, 0x2A);
  EXPECT_EQ(ScreenCell(20, 70).attribute, 0x2A);
  EXPECT_EQ(ScreenCell(19, 79).attribute, 0x07);
  EXPECT_EQ(ScreenCell(24, 69).attribute, 0x07);
  EXPECT_EQ(machine.screen.scrolls, std::vector<int>{0});
}

// The bell code makes a sound only: no glyph lands in the row and the cursor stays in column 1.
TEST_F(BiosVideoTest, TeletypeSoundsTheBell) {
  Boot();
  BiosSetCursor(1, 1);
  BiosTeletype(0x07);
  EXPECT_EQ(machine.screen.bells, 1);
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_EQ(BiosReadCursor().column, 1);
}

TEST_F(BiosVideoTest, CrtControllerRegistersThroughItsPorts) {
  Boot();
  std::uint16_t index = PeekWord(BiosDataSegment, BdaCrtcPort);
  // The first port selects a register and the next one carries its value. Register 0Eh holds the
  // cursor's high byte and 0Fh the low one, so 01h and 23h make 0123h.
  PortOut(index, 0x0E);
  PortOut(static_cast<std::uint16_t>(index + 1), 0x01);
  PortOut(index, 0x0F);
  PortOut(static_cast<std::uint16_t>(index + 1), 0x23);
  EXPECT_EQ(CrtCursorLocation(), 0x0123);
  // The index still points at 0Fh, so the high byte must be selected again before it can be read.
  PortOut(index, 0x0E);
  EXPECT_EQ(PortIn(static_cast<std::uint16_t>(index + 1)), 0x01);
}

TEST_F(BiosVideoTest, RetraceBitChangesBetweenReads) {
  Boot();
  // The status port lies 6 above the index port: 3D4h + 6 = 3DAh.
  auto status = static_cast<std::uint16_t>(PeekWord(BiosDataSegment, BdaCrtcPort) + 6);
  // Bit 0 has to flip from read to read, or a program that polls for both of its states would wait
  // forever.
  int first = PortIn(status) & 1;
  int second = PortIn(status) & 1;
  EXPECT_NE(first, second);
}

TEST_F(BiosVideoTest, TimerTickMovesOn) {
  Boot();
  std::uint8_t start = PeekByte(BiosDataSegment, BdaTimerTickLow);
  // A tick is 55 ms; a few hundred million reads later it has long moved.
  bool moved = false;
  // The bound makes a clock that stands still fail the test instead of hanging it.
  for (long i = 0; i < 200000000L && !moved; ++i) {
    moved = PeekByte(BiosDataSegment, BdaTimerTickLow) != start;
  }
  EXPECT_TRUE(moved);
}

TEST_F(BiosVideoTest, HaltReturnsOnceTheTickHasMovedOn) {
  Boot();
  for (int i = 0; i < 3; ++i) {
    std::uint8_t before = PeekByte(BiosDataSegment, BdaTimerTickLow);
    Halt();
    // Only a difference is asked for, so the low byte may wrap from FFh to 00h during the halt.
    EXPECT_NE(PeekByte(BiosDataSegment, BdaTimerTickLow), before);
  }
}

// BiosReadCell reads at the boot cursor, so the attribute check covers the cell at row 2, column
// 5. Vector 1Bh starts out empty: a program that wants Ctrl-Break has to set it.
TEST_F(BiosVideoTest, BootSetsTheMachineUp) {
  MachineSetup setup;
  setup.videoMode = 7;
  setup.attribute = 0x70;
  setup.cursorRow = 2;
  setup.cursorColumn = 5;
  Boot(setup);
  EXPECT_EQ(PeekByte(BiosDataSegment, BdaVideoMode), 7);
  EXPECT_EQ(PeekWord(BiosDataSegment, BdaColumns), 80);
  EXPECT_EQ(PeekWord(BiosDataSegment, BdaCrtcPort), 0x3B4);
  EXPECT_EQ(BiosReadCell().attribute, 0x70);
  EXPECT_EQ(CrtCursor().row, 2);
  EXPECT_EQ(CrtCursor().column, 5);
  EXPECT_EQ(DosGetVector(0x1B), nullptr);
}

}  // namespace

}  // namespace umova::pc::test
