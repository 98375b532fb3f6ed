// Installing the console on different screens, and clearing the screen.
#include <string>

#include "console_fixture.h"
#include "platform/pc/pc.h"
#include "runtime/console/break_key.h"
#include "runtime/console/console.h"
#include "runtime/console/console_device.h"
#include "runtime/console/console_state.h"
#include "runtime/text/text_stream.h"
#include "support/quiet_front_ends.h"

namespace umova::console::test {

using namespace pc;
using namespace test_support;
using namespace text;

namespace {

using InstallConsoleTest = ConsoleTest;

// One starting screen and what installation must make of it. The fields up to attribute set up the
// machine; the later ones are compared with the console's state and the BIOS data area.
struct ScreenCase {
  const char* name;
  std::uint8_t mode;
  std::uint8_t columns;
  int rows;
  bool adapterReportsRows;
  std::uint8_t attribute;
  // After installation:
  std::uint8_t modeAfter;
  int lastColumn, lastRow;
  int retraceWait;
  std::uint8_t currentAttribute;
  std::uint16_t videoModeInUse;
};

class InstallShapeTest : public ConsoleTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(InstallShapeTest, TakesTheScreenAsItIs) {
  const ScreenCase& c = GetParam();
  MachineSetup setup;
  setup.videoMode = c.mode;
  setup.columns = c.columns;
  setup.rows = c.rows;
  setup.adapterReportsRows = c.adapterReportsRows;
  setup.attribute = c.attribute;
  Start(setup);
  EXPECT_EQ(PeekByte(BiosDataSegment, BdaVideoMode), c.modeAfter);
  EXPECT_EQ(Console.WindowTopLeft.column, 0);
  EXPECT_EQ(Console.WindowTopLeft.row, 0);
  EXPECT_EQ(Console.WindowBottomRight.column, c.lastColumn);
  EXPECT_EQ(Console.WindowBottomRight.row, c.lastRow);
  EXPECT_EQ(Console.RetraceWait, c.retraceWait);
  EXPECT_EQ(Console.CurrentAttribute, c.currentAttribute);
  // The start-up attribute must equal the current one here, with the blink bit already removed
  // from both.
  EXPECT_EQ(Console.StartupAttribute, c.currentAttribute);
  EXPECT_EQ(Console.VideoModeInUse, c.videoModeInUse);
  EXPECT_EQ(Console.DirectWrites, 1);
  EXPECT_EQ(Console.BreakEnabled, 1);
  EXPECT_EQ(Console.CtrlZEndsInput, 0);
}

// The last column and row are the size minus one, counted from zero. A graphics mode ends as mode
// 3 with 80 by 25 cells and attribute 0x07, whatever it had before. More than 25 rows add 0x100 to
// the mode in use. An adapter that does not report its rows is taken to have 25, even when the
// setup says 30, and waits for retrace unless the mode is 7. Attribute 0x9E loses its blink bit,
// 0x80, and becomes 0x1E.
INSTANTIATE_TEST_SUITE_P(
    Screens, InstallShapeTest,
    ::testing::Values(
        ScreenCase{"Vga80x25", 3, 80, 25, true, 0x07, 3, 79, 24, 0, 0x07, 3},
        ScreenCase{"GraphicsBecomesColourText", 0x13, 40, 25, true, 0x5A, 3, 79, 24, 0, 0x07, 3},
        ScreenCase{"Mono", 7, 80, 25, true, 0x07, 7, 79, 24, 0, 0x07, 7},
        ScreenCase{"FortyColumns", 1, 40, 25, true, 0x07, 1, 39, 24, 0, 0x07, 1},
        ScreenCase{"Ega43Rows", 3, 80, 43, true, 0x07, 3, 79, 42, 0, 0x07, 0x103},
        ScreenCase{"Vga50Rows", 3, 80, 50, true, 0x07, 3, 79, 49, 0, 0x07, 0x103},
        ScreenCase{"CgaWaitsForRetrace", 3, 80, 25, false, 0x07, 3, 79, 24, 1, 0x07, 3},
        ScreenCase{"CgaWithoutRowsIs25Rows", 2, 80, 30, false, 0x07, 2, 79, 24, 1, 0x07, 2},
        ScreenCase{"MdaNoRetraceWait", 7, 80, 25, false, 0x07, 7, 79, 24, 0, 0x07, 7},
        ScreenCase{"BlinkBitCleared", 3, 80, 25, true, 0x9E, 3, 79, 24, 0, 0x1E, 3}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InstallConsoleTest, GraphicsModeIsBlankedAndTheControlBitCleared) {
  MachineSetup setup;
  setup.videoMode = 0x12;
  // This attribute and the cursor row below differ from the expected result, so the checks fail if
  // the old screen is kept.
  setup.attribute = 0x3C;
  setup.cursorRow = 5;
  Start(setup);
  EXPECT_EQ(PeekByte(BiosDataSegment, BdaEgaControl) & 1, 0);
  EXPECT_EQ(machine.screen.modeSets, 1);
  EXPECT_EQ(ScreenCell(10, 10).character, ' ');
  EXPECT_EQ(ScreenCell(10, 10).attribute, 0x07);
  EXPECT_TRUE(CursorAt(0, 0));
}

// Bit 0 of the control byte is cleared before the mode is set, not after: a screen that looks
// at the byte when the mode is set sees it clear.
class ControlByteAtModeSet final : public QuietScreen {
 public:
  // Reads the byte during the mode change itself; a look after installation could not tell which
  // of the two steps came first.
  void ModeSet() override { controlByte = PeekByte(BiosDataSegment, BdaEgaControl); }
  // No byte can be -1, so this value still being there means that no mode was set.
  int controlByte = -1;
};

TEST(InstallConsoleModeTest, TheControlBitIsClearWhenTheModeIsSet) {
  ControlByteAtModeSet screen;
  ScriptedKeys keys;
  MachineSetup setup;
  setup.videoMode = 0x12;
  StartConsoleWith(&screen, &keys, setup);
  ASSERT_NE(screen.controlByte, -1);
  EXPECT_EQ(screen.controlByte & 1, 0);
  // With bit 0 left out, 0x61 becomes 0x60, so any other bit changed by the installation shows up
  // here.
  EXPECT_EQ(screen.controlByte & ~1, 0x61 & ~1);  // the other bits as they were
}

TEST_F(InstallConsoleTest, TextModeKeepsTheScreen) {
  MachineSetup setup;
  setup.cursorRow = 3;
  setup.cursorColumn = 9;
  Start(setup);
  // A text mode is taken over without setting it again, which would blank the screen and move the
  // cursor home.
  EXPECT_EQ(machine.screen.modeSets, 0);
  EXPECT_TRUE(CursorAt(3, 9));
  EXPECT_EQ(PeekByte(BiosDataSegment, BdaEgaControl) & 1, 1);  // no mode change, no clearing
}

TEST_F(InstallConsoleTest, FortyColumnLinesWrapAfter40) {
  MachineSetup setup;
  setup.videoMode = 0;
  setup.columns = 40;
  Start(setup);
  // The 41st character has to land in the second row, which shows that the width comes from the
  // machine and is not fixed at 80.
  WriteConsole(std::string(41, 'x'));
  EXPECT_EQ(ScreenRow(0), std::string(40, 'x'));
  EXPECT_EQ(ScreenRow(1), "x");
  EXPECT_TRUE(CursorAt(1, 1));
}

TEST_F(InstallConsoleTest, FiftyRowScreenScrollsAtItsBottom) {
  MachineSetup setup;
  setup.rows = 50;
  setup.cursorRow = 48;
  Start(setup);
  // "a" goes to row 48 and "b" to row 49, the last one. The second line end scrolls everything up
  // by one, so they end in rows 47 and 48 with the cursor still in row 49.
  WriteConsole("a\r\nb\r\n");
  EXPECT_EQ(ScreenRow(47), "a");
  EXPECT_EQ(ScreenRow(48), "b");
  EXPECT_TRUE(CursorAt(49, 0));
}

TEST_F(InstallConsoleTest, TakesBothStreamsOver) {
  Start();
  EXPECT_EQ(StdInput.mode, ModeInput);
  // Comparing the function pointers pins down which routine serves each request; output uses
  // ConsoleWrite both for a full buffer and for a flush.
  EXPECT_EQ(StdInput.transferFn, &ConsoleReadLine);
  EXPECT_EQ(StdInput.flushFn, &ConsoleNoOp);
  EXPECT_EQ(StdInput.closeFn, &ConsoleNoOp);
  EXPECT_EQ(StdOutput.mode, ModeOutput);
  EXPECT_EQ(StdOutput.transferFn, &ConsoleWrite);
  EXPECT_EQ(StdOutput.flushFn, &ConsoleWrite);
  EXPECT_EQ(StdOutput.closeFn, &ConsoleNoOp);
  for (TextStream* stream : {&StdInput, &StdOutput}) {
    EXPECT_EQ(stream->bufferSize, 128);
    EXPECT_EQ(stream->bufferPtr, stream->buffer);
    EXPECT_EQ(stream->name[0], 0);
  }
  // Interrupt 1Bh is the one the BIOS raises for Ctrl-Break, so its vector must lead to the
  // console's handler.
  EXPECT_EQ(DosGetVector(0x1B), &OnBreakKey);
  // The count depends on the speed of the host, so only its being positive can be checked.
  EXPECT_GT(Console.LoopsPerMillisecond, 0);
}

TEST_F(InstallConsoleTest, OpenForAppendGivesAnOutputStream) {
  Start();
  TextStream stream{};
  AttachConsole(stream);
  // ModeInOut stands for opening to append. The console has nothing to append to, so ConsoleOpen
  // must turn it into plain output.
  stream.mode = ModeInOut;
  EXPECT_EQ(ConsoleOpen(stream), 0);
  EXPECT_EQ(stream.mode, ModeOutput);
  EXPECT_EQ(stream.transferFn, &ConsoleWrite);
}

TEST_F(InstallConsoleTest, ClearScreenBlanksTheWindowInTheCurrentAttribute) {
  MachineSetup setup;
  setup.cursorRow = 7;
  setup.cursorColumn = 7;
  Start(setup);
  WriteConsole("junk");
  // Set after "junk" is written, so the blanks can be told from cells that merely kept the old
  // attribute.
  Console.CurrentAttribute = 0x1F;
  ClearScreen();
  // The first row, the row that held text and the last row are sampled; column 79 shows that the
  // clearing reaches the right edge.
  for (int row : {0, 7, 24}) {
    EXPECT_EQ(ScreenRow(row), "");
    EXPECT_EQ(ScreenCell(row, 79).attribute, 0x1F);
  }
  EXPECT_TRUE(CursorAt(0, 0));
  EXPECT_EQ(machine.screen.bytes, "junk");  // clearing passes nothing on
}

}  // namespace

}  // namespace umova::console::test
