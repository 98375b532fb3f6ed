// Bytes on the screen: control codes, wrapping, scrolling, and direct output against PutChar.
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/pc/pc.h"
#include "runtime/console/console_state.h"
#include "runtime/console/screen_output.h"
#include "runtime/console/screen_shape.h"

namespace umova::console::test {

using namespace pc;
using namespace test_support;

namespace {

using ScreenOutputTest = ConsoleTest;

void PutChars(const std::string& bytes) {
  for (char c : bytes) PutChar(static_cast<std::uint8_t>(c));
}

struct CursorCase {
  // Becomes part of the test's name through the lambda below, so it may hold only letters, digits
  // and underscores.
  const char* name;
  int row, column;     // the cursor before
  // A C string, so a case cannot contain a zero byte; that byte is tested separately with an
  // explicit length.
  const char* bytes;
  int endRow, endColumn;
};

class PutCharCursorTest : public ConsoleTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(PutCharCursorTest, MovesTheCursor) {
  MachineSetup setup;
  setup.cursorRow = static_cast<std::uint8_t>(GetParam().row);
  setup.cursorColumn = static_cast<std::uint8_t>(GetParam().column);
  Start(setup);
  PutChars(GetParam().bytes);
  EXPECT_TRUE(CursorAt(GetParam().endRow, GetParam().endColumn));
  EXPECT_EQ(machine.screen.bytes, GetParam().bytes);  // every byte passed on unchanged
}

// The cases count on the default screen of 25 rows and 80 columns, which makes row 24 and column
// 79 the last ones.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PutCharCursorTest,
    ::testing::Values(CursorCase{"LineFeedKeepsColumn", 3, 7, "\n", 4, 7},
                      CursorCase{"CarriageReturnKeepsRow", 3, 7, "\r", 3, 0},
                      CursorCase{"BackspaceMovesLeft", 3, 7, "\b", 3, 6},
                      CursorCase{"BackspaceAtLeftColumnStays", 3, 0, "\b", 3, 0},
                      CursorCase{"BellStays", 3, 7, "\a", 3, 7},
                      CursorCase{"TextMovesRight", 0, 0, "abc", 0, 3},
                      CursorCase{"WrapsAfterLastColumn", 5, 79, "x", 6, 0},
                      CursorCase{"LineFeedOnBottomRowStays", 24, 5, "\n", 24, 5}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScreenOutputTest, BackspaceLeavesTheCharacter) {
  Start();
  // Backspace only moves the cursor back onto the b. Erasing takes a blank written over the cell.
  PutChars("ab\b");
  EXPECT_EQ(ScreenRow(0), "ab");
  EXPECT_TRUE(CursorAt(0, 1));
}

TEST_F(ScreenOutputTest, BellSoundsAndWritesNothing) {
  Start();
  PutChars("a\ab");
  EXPECT_EQ(machine.screen.bells, 1);
  EXPECT_EQ(ScreenRow(0), "ab");
}

TEST_F(ScreenOutputTest, OtherControlCodesShowAsGlyphs) {
  Start();
  // The length is given because the first byte is zero; without it the string would end before it
  // began.
  PutChars(std::string("\x00\x09\x1b\x0c", 4));
  EXPECT_EQ(ScreenCell(0, 0).character, 0x00);
  EXPECT_EQ(ScreenCell(0, 1).character, 0x09);
  EXPECT_EQ(ScreenCell(0, 2).character, 0x1B);
  EXPECT_EQ(ScreenCell(0, 3).character, 0x0C);
  EXPECT_TRUE(CursorAt(0, 4));
}

TEST_F(ScreenOutputTest, LastCellOfTheBottomRowScrollsAtOnce) {
  MachineSetup setup;
  setup.cursorRow = 24;
  setup.cursorColumn = 79;
  setup.attribute = 0x1E;
  Start(setup);
  // The cursor wraps as soon as the last column is filled, not when the next character comes. On
  // the bottom row that wrap scrolls, so the Z is found one row up, in row 23, and the fresh
  // bottom row has the same attribute.
  WriteConsole("Z");
  EXPECT_EQ(ScreenCell(23, 79).character, 'Z');
  EXPECT_EQ(ScreenCell(23, 79).attribute, 0x1E);
  EXPECT_EQ(ScreenRow(24), "");
  EXPECT_EQ(ScreenCell(24, 0).attribute, 0x1E);
  EXPECT_EQ(machine.screen.scrolls, std::vector<int>{1});
  EXPECT_TRUE(CursorAt(24, 0));
}

TEST_F(ScreenOutputTest, ScrollLosesTheTopLine) {
  Start();
  WriteConsole("top\r\n");
  // With the first line this makes 25 line ends. The first 24 take the cursor from row 0 to row
  // 24, and the last one scrolls once, which pushes out "top".
  for (int i = 0; i < 24; ++i) WriteConsole("line\r\n");
  EXPECT_EQ(ScreenRow(0), "line");
  EXPECT_EQ(ScreenRow(23), "line");
  EXPECT_EQ(ScreenRow(24), "");
  EXPECT_TRUE(CursorAt(24, 0));
}

TEST_F(ScreenOutputTest, FullWidthLineThenCrLfLeavesAnEmptyRow) {
  Start();
  // The 80th character already wraps the cursor to row 1, column 0. CR changes nothing there and
  // LF moves on to row 2, so row 1 stays empty.
  WriteConsole(std::string(80, '=') + "\r\n");
  EXPECT_EQ(ScreenRow(0), std::string(80, '='));
  EXPECT_EQ(ScreenRow(1), "");
  EXPECT_TRUE(CursorAt(2, 0));
}

TEST_F(ScreenOutputTest, ConsoleWriteMovesTheCursorOnceAndShowsOnce) {
  Start();
  // Counted after Start, so that pictures shown while starting do not enter into the comparison.
  int presentsBefore = machine.screen.presents;
  WriteConsole("vvedit x\r\n");
  EXPECT_EQ(ScreenRow(0), "vvedit x");
  EXPECT_TRUE(CursorAt(1, 0));
  EXPECT_EQ(machine.screen.presents, presentsBefore + 1);
  EXPECT_EQ(machine.screen.presented.back(), "vvedit x\r\n");
}

// The picture that a ConsoleWrite completes shows the cursor where the write left it, also when
// the move changes the high byte of the cursor's location (set before the low byte).
TEST_F(ScreenOutputTest, ThePictureShowsTheCursorWhereTheWriteLeftIt) {
  MachineSetup setup;
  setup.cursorRow = 3;  // location 240
  Start(setup);
  WriteConsole(std::string(20, 'w'));  // location 260: high byte 0 becomes 1
  // Calling back() on an empty vector is undefined, so the test has to stop here if no picture was
  // shown.
  ASSERT_FALSE(machine.screen.cursorAtPresent.empty());
  EXPECT_EQ(machine.screen.cursorAtPresent.back(), std::make_pair(3, 20));
}

// With RetraceWait every cell is stored as a retrace begins: the status port last showed bit 0
// clear, then set. (The adapter here shows the other phase at every read.)
TEST_F(ScreenOutputTest, WithRetraceWaitEachCellIsStoredAsARetraceBegins) {
  Start();
  Console.RetraceWait = 1;
  // The BIOS data area holds the CRT controller's port, and the status port lies 6 above it: 0x3D4
  // gives 0x3DA, and 0x3B4 gives 0x3BA on a mono adapter.
  auto status = static_cast<std::uint16_t>(PeekWord(BiosDataSegment, BdaCrtcPort) + 6);
  for (int reads = 0; reads < 2; ++reads) {  // from either phase
    // The phase flips at every read, so one extra read makes the second write start from the other
    // phase.
    for (int i = 0; i < reads; ++i) PortIn(status);
    WriteConsole("r");
    // Since the phases alternate, a clear bit now means that the last read inside the write saw it
    // set, which is when the cell was stored.
    EXPECT_EQ(PortIn(status) & 1, 0) << "after " << reads << " reads";  // the retrace goes on
    // A second read brings the port back to the phase the write left it in, so the next round
    // counts its reads from a known point.
    PortIn(status);
  }
  EXPECT_EQ(ScreenRow(0), "rr");
}

TEST_F(ScreenOutputTest, ThroughTheBiosWhenDirectWritesIsOff) {
  Start();
  Console.DirectWrites = 0;
  // CR goes back to column 0 without erasing, so the c replaces the a and the b stays.
  WriteConsole("ab\rc");
  EXPECT_EQ(ScreenRow(0), "cb");
  EXPECT_TRUE(CursorAt(0, 1));
}

TEST_F(ScreenOutputTest, CellsTakeTheCurrentAttribute) {
  Start();
  Console.CurrentAttribute = 0x4F;
  WriteConsole("a");
  PutChar('b');
  EXPECT_EQ(ScreenCell(0, 0).attribute, 0x4F);
  EXPECT_EQ(ScreenCell(0, 1).attribute, 0x4F);
  // Nothing was written to this cell, so it keeps the attribute it had from the start.
  EXPECT_EQ(ScreenCell(0, 2).attribute, 0x07);
}

// ---- PutRunDirect against PutChar ---------------------------------------------------------

struct Snapshot {
  // Two bytes for each cell, the character and then its attribute.
  std::vector<std::uint8_t> cells;
  std::uint16_t cursor;
  // The cursor is kept twice, as a position in the BIOS data area and as a location in the CRT
  // controller. Both are compared, because a write could update one and miss the other.
  std::uint16_t crtCursor;
  std::string passedOn;
  int bells;
  std::vector<int> scrolls;
};

struct RunCase {
  MachineSetup setup;
  bool retraceWait;
  std::uint8_t attribute;
  // Zero-based corners, both inside the window.
  ScreenPoint topLeft, bottomRight;
  std::vector<std::uint8_t> bytes;
};

std::string Describe(const RunCase& c) {
  std::ostringstream out;
  // The bytes go through int because a std::uint8_t would print as a character. The cursor is
  // shown as row and column, the window corners as column and row.
  out << "mode " << int{c.setup.videoMode} << ", " << int{c.setup.columns} << "x" << c.setup.rows
      << ", cursor (" << int{c.setup.cursorRow} << "," << int{c.setup.cursorColumn}
      << "), window (" << int{c.topLeft.column} << "," << int{c.topLeft.row} << ")-("
      << int{c.bottomRight.column} << "," << int{c.bottomRight.row} << "), retrace "
      << c.retraceWait << ", attribute " << int{c.attribute} << ", bytes {";
  for (std::uint8_t b : c.bytes) out << "0x" << std::hex << int{b} << std::dec << ",";
  out << "}";
  return out.str();
}

// The console's screen state as installation would leave it, without the streams and the
// delay-loop measurement, which these runs do not need.
Snapshot RunOn(TestMachine& machine, const RunCase& c, bool direct) {
  // Console is a global, so without this reset a run would start with the state the previous one
  // left behind.
  Console = ConsoleState{};
  machine.Boot(c.setup);
  TakeScreenShape();
  Console.CurrentAttribute = c.attribute;
  Console.RetraceWait = c.retraceWait ? 1 : 0;
  Console.WindowTopLeft = c.topLeft;
  Console.WindowBottomRight = c.bottomRight;
  if (direct) {
    PutRunDirect(c.bytes.data(), c.bytes.size());
  } else {
    for (std::uint8_t b : c.bytes) PutChar(b);
  }
  ScreenShape shape = CurrentScreenShape();
  const std::uint8_t* memory = VideoMemory(shape.segment);
  Snapshot s;
  // The size follows the shape in use: 80 by 25 gives 4000 bytes, 40 by 4 gives 320. The bytes are
  // copied, so a later run cannot change this snapshot.
  s.cells.assign(memory, memory + std::size_t{shape.columns} * static_cast<std::size_t>(shape.rows) * 2);
  s.cursor = PeekWord(BiosDataSegment, BdaCursorPage0);
  s.crtCursor = CrtCursorLocation();
  s.passedOn = machine.screen.bytes;
  s.bells = machine.screen.bells;
  s.scrolls = machine.screen.scrolls;
  return s;
}

RunCase RandomCase(std::mt19937& random) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  RunCase c;
  static const std::uint8_t modes[] = {0, 1, 3, 7};
  c.setup.videoMode = modes[pick(0, 3)];
  c.setup.columns = static_cast<std::uint8_t>(c.setup.videoMode <= 1 ? 40 : 80);
  c.setup.rows = pick(0, 2) == 0 ? 4 : 25;  // a short screen scrolls often
  c.retraceWait = pick(0, 1) == 1;
  c.attribute = static_cast<std::uint8_t>(pick(0, 0x7F));
  // The window's second corner is drawn from the first one onwards and the cursor from between the
  // two, so the order of these draws matters. The window can shrink to a single cell, and the
  // cursor starts inside it.
  c.topLeft = {static_cast<std::uint8_t>(pick(0, 5)), static_cast<std::uint8_t>(pick(0, 1))};
  c.bottomRight = {static_cast<std::uint8_t>(pick(c.topLeft.column, c.setup.columns - 1)),
                   static_cast<std::uint8_t>(pick(c.topLeft.row, c.setup.rows - 1))};
  c.setup.cursorRow = static_cast<std::uint8_t>(pick(c.topLeft.row, c.bottomRight.row));
  c.setup.cursorColumn = static_cast<std::uint8_t>(pick(c.topLeft.column, c.bottomRight.column));
  // Bell, backspace, LF and CR act on the screen, while 0x00 and 0x09 show as glyphs. About a
  // quarter of the bytes come from here, and a run may also be empty.
  static const std::uint8_t controls[] = {0x07, 0x08, 0x0A, 0x0D, 0x00, 0x09};
  int length = pick(0, 300);
  for (int i = 0; i < length; ++i) {
    c.bytes.push_back(pick(0, 3) == 0 ? controls[pick(0, 5)]
                                      : static_cast<std::uint8_t>(pick(0x20, 0xFF)));
  }
  return c;
}

TEST(PutRunDirectTest, LeavesTheScreenAsPutCharOnEachByte) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 1000; ++i) {
    RunCase c = RandomCase(random);
    // Each way of writing gets its own machine, so the counts of bells and scrolls and the bytes
    // passed on start afresh for both.
    TestMachine byChar;
    Snapshot expected = RunOn(byChar, c, false);
    TestMachine direct;
    Snapshot actual = RunOn(direct, c, true);
    ASSERT_EQ(actual.cells, expected.cells) << Describe(c);
    ASSERT_EQ(actual.cursor, expected.cursor) << Describe(c);
    ASSERT_EQ(actual.crtCursor, expected.crtCursor) << Describe(c);
    ASSERT_EQ(actual.passedOn, expected.passedOn) << Describe(c);
    ASSERT_EQ(actual.bells, expected.bells) << Describe(c);
    ASSERT_EQ(actual.scrolls, expected.scrolls) << Describe(c);
  }
}

TEST(PutRunDirectTest, MonoModeWritesIntoSegmentB000) {
  TestMachine machine;
  MachineSetup setup;
  setup.videoMode = 7;
  StartConsole(machine, setup);
  WriteConsole("hi");
  EXPECT_EQ(VideoMemory(MonoVideoSegment)[0], 'h');
  EXPECT_EQ(VideoMemory(MonoVideoSegment)[2], 'i');
  // The first colour cell is still blank, which shows that the text did not go to the colour
  // segment instead.
  EXPECT_EQ(VideoMemory(ColourVideoSegment)[0], ' ');
}

}  // namespace

}  // namespace umova::console::test
