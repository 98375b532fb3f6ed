// The terminal renderer: screen cells and cursor in, terminal bytes out.
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_modes.h"
#include "support/vt_model.h"

namespace umova::terminal::test {

namespace {

struct RecordingSink : ByteSink {
  std::string bytes;
  int writes = 0;
  void Write(const char* data, std::size_t count) override {
    bytes.append(data, count);
    ++writes;
  }
};

struct TestScreen {
  int columns, rows;
  std::vector<std::uint8_t> cells;
  int cursorRow = 0, cursorColumn = 0;

  TestScreen(int c, int r, std::uint8_t attribute = 0x07)
      : columns(c), rows(r), cells(static_cast<std::size_t>(c * r * 2)) {
    Fill(0, rows - 1, 0, columns - 1, attribute);
  }
  ScreenPicture Picture() const {
    return ScreenPicture{cells.data(), columns, rows, cursorRow, cursorColumn};
  }
  std::uint8_t& Character(int row, int column) {
    return cells[static_cast<std::size_t>((row * columns + column) * 2)];
  }
  std::uint8_t& Attribute(int row, int column) {
    return cells[static_cast<std::size_t>((row * columns + column) * 2 + 1)];
  }
  void Put(int row, int column, const std::string& text, std::uint8_t attribute = 0x07) {
    for (char c : text) {
      Character(row, column) = static_cast<std::uint8_t>(c);
      Attribute(row, column) = attribute;
      ++column;
    }
  }
  void Fill(int top, int bottom, int left, int right, std::uint8_t attribute) {
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        Character(r, c) = 0x20;
        Attribute(r, c) = attribute;
      }
    }
  }
  // The BIOS scroll: the window moves up `lines` (0: blanked), new lines blank in `attribute`.
  void ScrollUp(int lines, std::uint8_t attribute, int top, int left, int bottom, int right) {
    if (lines == 0 || lines > bottom - top) {
      Fill(top, bottom, left, right, attribute);
      return;
    }
    for (int r = top; r + lines <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        Character(r, c) = Character(r + lines, c);
        Attribute(r, c) = Attribute(r + lines, c);
      }
    }
    Fill(bottom - lines + 1, bottom, left, right, attribute);
  }
  // The BIOS scroll down (inserting lines at the top of the window).
  void ScrollDown(int lines, std::uint8_t attribute, int top, int left, int bottom, int right) {
    if (lines == 0 || lines > bottom - top) {
      Fill(top, bottom, left, right, attribute);
      return;
    }
    for (int r = bottom; r - lines >= top; --r) {
      for (int c = left; c <= right; ++c) {
        Character(r, c) = Character(r - lines, c);
        Attribute(r, c) = Attribute(r - lines, c);
      }
    }
    Fill(top, top + lines - 1, left, right, attribute);
  }
};

// The PC's colours by name, and the numbers a terminal gives them.
enum PcColour { Black, Blue, Green, Cyan, Red, Magenta, Brown, Grey };
int TerminalColour(int pc) {
  switch (pc) {
    case Black: return 0;
    case Red: return 1;
    case Green: return 2;
    case Brown: return 3;
    case Blue: return 4;
    case Magenta: return 5;
    case Cyan: return 6;
    default: return 7;
  }
}

// What a cell must look like on the terminal.
VtCell Shown(std::uint8_t character, std::uint8_t attribute, bool utf8) {
  VtCell cell;
  if (utf8) {
    const Utf8Glyph& glyph = Cp437Utf8(character);
    cell.glyph.assign(glyph.bytes, glyph.length);
  } else {
    bool ascii = character >= 0x20 && character < 0x7F;
    cell.glyph = ascii ? std::string(1, static_cast<char>(character)) : character == 0 ? " " : "?";
  }
  if (attribute != 0x07) {
    cell.foreground = ((attribute & 8) != 0 ? 90 : 30) + TerminalColour(attribute & 7);
    cell.background = 40 + TerminalColour((attribute >> 4) & 7);
    cell.blink = (attribute & 0x80) != 0;
  }
  return cell;
}

// A blank shows its background only: its foreground and blinking cannot be seen.
bool LooksTheSame(const VtCell& shown, const VtCell& wanted) {
  if (wanted.glyph == " " && shown.glyph == " ") return shown.background == wanted.background;
  return shown == wanted;
}

std::string Describe(const VtCell& cell) {
  return "'" + cell.glyph + "' fg " + std::to_string(cell.foreground) + " bg " +
         std::to_string(cell.background) + (cell.blink ? " blink" : "");
}


// The terminal a test draws on.
struct Terminal {
  bool utf8 = true;
  bool cursorKnown = true;
  VtOptions vt;  // the tty's output processing and whether it erases in the current background
  // The tty's output processing is off, as the program has it where the screen is the
  // keyboard's terminal: what is sent arrives unchanged (vt's onlcr and ocrnl do not apply).
  bool rawOutput = true;
};

class RendererTest : public ::testing::Test {
 protected:
  void Begin(int columns, int rows, Terminal terminal = {}) {
    screen = std::make_unique<TestScreen>(columns, rows);
    if (terminal.rawOutput) terminal.vt.onlcr = terminal.vt.ocrnl = false;
    vt = std::make_unique<VtModel>(columns, rows, terminal.vt);
    // Whatever the shell left on the terminal.
    for (int r = 0; r < rows; ++r) {
      vt->Feed("\x1b[" + std::to_string(r + 1) + "H" + std::string(static_cast<std::size_t>(columns) - 1, '#'));
    }
    vt->Feed("\x1b[H");
    utf8_ = terminal.utf8;
    renderer->Start(screen->Picture(), terminal.utf8, terminal.cursorKnown,
                    terminal.vt.backgroundErase);
    renderer->SetRawOutput(terminal.rawOutput);
  }
  // Begins with the screen cleared by the program, as the dialogue does, and shown.
  void BeginCleared(int columns, int rows, Terminal terminal = {}) {
    Begin(columns, rows, terminal);
    ScrollUp(0, 0x07, 0, 0, rows - 1, columns - 1);
    Present();
  }

  // One frame; returns what it sent.
  std::string Present() {
    renderer->Render(screen->Picture(), *frame);
    return Send();
  }
  std::string Send() {
    frame->Send();
    std::string sent = sink.bytes.substr(fed_);
    fed_ = sink.bytes.size();
    vt->Feed(sent);
    return sent;
  }
  void ScrollUp(int lines, std::uint8_t attribute, int top, int left, int bottom, int right) {
    renderer->ScrollUp(screen->Picture(), lines, attribute, top, left, bottom, right, *frame);
    screen->ScrollUp(lines, attribute, top, left, bottom, right);
  }
  void ScrollDown(int lines, std::uint8_t attribute, int top, int left, int bottom, int right) {
    renderer->ScrollDown(screen->Picture(), lines, attribute, top, left, bottom, right, *frame);
    screen->ScrollDown(lines, attribute, top, left, bottom, right);
  }
  void ResizeTerminal(int columns, int rows) {
    vt->Resize(columns, rows);
    renderer->SetTerminalSize(columns, rows);
  }
  // The console's way of writing a line at the bottom: the text, then a line feed that
  // scrolls, the new line blank in `attribute`, the cursor at its start.
  void WriteLineAtBottom(const std::string& text, std::uint8_t attribute) {
    screen->Put(screen->rows - 1, 0, text, attribute);
    ScrollUp(1, attribute, 0, 0, screen->rows - 1, screen->columns - 1);
    screen->cursorRow = screen->rows - 1;
    screen->cursorColumn = 0;
  }

  // The screen's cell shown in the terminal's top-left corner: the cursor's row is on the
  // terminal with as many rows above it as fit, and so is its column.
  int ViewTop() const { return std::max(0, screen->cursorRow - (vt->rows() - 1)); }
  int ViewLeft() const { return std::max(0, screen->cursorColumn - (vt->columns() - 1)); }

  // The terminal shows the part of the screen that follows the cursor, blanks beyond the
  // screen, and the cursor where the screen has it, visible.
  ::testing::AssertionResult ShowsScreen() {
    if (!vt->Faults().empty()) return ::testing::AssertionFailure() << "faults: " << vt->Faults();
    const int top = ViewTop(), left = ViewLeft();
    for (int r = 0; r < vt->rows(); ++r) {
      for (int c = 0; c < vt->columns(); ++c) {
        const bool onScreen = top + r < screen->rows && left + c < screen->columns;
        VtCell want = onScreen ? Shown(screen->Character(top + r, left + c),
                                       screen->Attribute(top + r, left + c), utf8_)
                               : VtCell{};
        if (!LooksTheSame(vt->At(r, c), want)) {
          return ::testing::AssertionFailure() << "terminal row " << r << " column " << c << ": shows "
                                               << Describe(vt->At(r, c)) << ", wanted " << Describe(want);
        }
      }
    }
    if (vt->CursorRow() != screen->cursorRow - top || vt->CursorColumn() != screen->cursorColumn - left) {
      return ::testing::AssertionFailure() << "cursor at " << vt->CursorRow() << "," << vt->CursorColumn()
                                           << ", wanted " << screen->cursorRow - top << ","
                                           << screen->cursorColumn - left;
    }
    if (!vt->CursorVisible()) return ::testing::AssertionFailure() << "the cursor is hidden";
    return ::testing::AssertionSuccess();
  }

  RecordingSink sink;
  std::unique_ptr<FrameBuffer> frame = std::make_unique<FrameBuffer>(sink);
  std::unique_ptr<TerminalRenderer> renderer = std::make_unique<TerminalRenderer>();
  std::unique_ptr<TestScreen> screen;
  std::unique_ptr<VtModel> vt;
  bool utf8_ = true;
  std::size_t fed_ = 0;
};

TEST_F(RendererTest, SendsNothingUntilTheProgramChangesTheScreen) {
  Begin(20, 5);
  screen->cursorRow = 0;
  EXPECT_EQ(Present(), "");
  EXPECT_EQ(Present(), "");
  EXPECT_EQ(sink.writes, 0);
  EXPECT_EQ(vt->At(2, 3).glyph, "#");  // the shell's text is still there
}

TEST_F(RendererTest, FirstChangeSetsTheModesAndClearsTheTerminal) {
  Begin(20, 5);
  screen->Put(1, 2, "Hi");
  screen->cursorRow = 1;
  screen->cursorColumn = 4;
  EXPECT_EQ(Present(), std::string(kDrawingModes) + "\x1b[0m\x1b[H\x1b[2J\x1b[2;3HHi");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, ClearingTheScreenClearsTheTerminalEvenWhenTheCellsWereBlank) {
  Begin(20, 5);
  ScrollUp(0, 0x07, 0, 0, 4, 19);
  screen->cursorRow = screen->cursorColumn = 0;
  EXPECT_EQ(Present(), std::string(kDrawingModes) + "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, SendsOnlyWhatChangedInOneWrite) {
  BeginCleared(20, 5);
  screen->Put(0, 0, "first line");
  Present();
  int writes = sink.writes;
  screen->Put(3, 5, "X");
  screen->cursorRow = 3;
  screen->cursorColumn = 6;
  EXPECT_EQ(Present(), "\x1b[4;6HX");
  EXPECT_EQ(sink.writes, writes + 1);
  EXPECT_EQ(Present(), "");  // nothing changed: nothing sent, no write at all
  EXPECT_EQ(sink.writes, writes + 1);
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, JoinsNearbyChangesAndJumpsOverDistantOnes) {
  BeginCleared(40, 3);
  screen->Put(0, 0, "abcdefghijklmnopqrstuvwxyz");
  screen->cursorColumn = 26;
  Present();
  screen->Put(0, 2, "C");
  screen->Put(0, 5, "F");   // three unchanged cells between: rewritten
  screen->Put(0, 20, "U");  // far away: a jump along the row
  EXPECT_EQ(Present(), "\x1b[3GCdeF\x1b[21GU\x1b[27G");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, AttributesAsSgr) {
  struct AttributeCase {
    std::uint8_t attribute;
    const char* sgr;
  };
  const AttributeCase cases[] = {
      {0x07, "\x1b[0m"},            // the terminal's own colours
      {0x1F, "\x1b[0;97;44m"},      // bright white on blue
      {0x70, "\x1b[0;30;47m"},      // black on grey
      {0x04, "\x1b[0;31;40m"},      // red on black: black is the PC's, not the terminal's
      {0x4E, "\x1b[0;93;41m"},      // yellow (bright brown) on red
      {0x8A, "\x1b[0;92;40;5m"},    // blinking bright green
      {0x0F, "\x1b[0;97;40m"},
      {0x36, "\x1b[0;33;46m"},      // brown on cyan
  };
  for (const AttributeCase& c : cases) {
    renderer = std::make_unique<TerminalRenderer>();
    BeginCleared(10, 2);
    screen->Put(0, 0, "X", 0x25);  // some other colours are in use before
    Present();
    screen->Put(1, 0, "A", c.attribute);
    screen->cursorRow = 1;
    screen->cursorColumn = 1;
    EXPECT_EQ(Present(), std::string(kRawNextLine) + c.sgr + "A") << std::hex << int{c.attribute};
    EXPECT_TRUE(ShowsScreen());
  }
}

TEST_F(RendererTest, GlyphsOfCodePage437) {
  struct GlyphCase {
    std::uint8_t character;
    const char* utf8;
    const char* plain;
  };
  const GlyphCase cases[] = {
      {0x41, "A", "A"},           {0x00, " ", " "},           {0x01, "\u263A", "?"},
      {0x0D, "\u266A", "?"},      {0x1B, "\u2190", "?"},      {0x7F, "\u2302", "?"},
      {0x82, "\u00E9", "?"},      {0xB0, "\u2591", "?"},      {0xC9, "\u2554", "?"},
      {0xE1, "\u00DF", "?"},      {0xFE, "\u25A0", "?"},      {0xFF, "\u00A0", "?"},
  };
  for (bool utf8 : {true, false}) {
    for (const GlyphCase& c : cases) {
      renderer = std::make_unique<TerminalRenderer>();
      BeginCleared(10, 2, Terminal{utf8, true, VtOptions{}});
      screen->Put(0, 0, std::string(1, static_cast<char>(c.character)));
      screen->cursorColumn = 1;
      EXPECT_EQ(Present(), std::string(utf8 ? c.utf8 : c.plain))
          << std::hex << int{c.character} << (utf8 ? " UTF-8" : " plain");
      EXPECT_TRUE(ShowsScreen());
    }
  }
}

// The terminal scrolls itself: by CR LF where the bytes are the bytes, by NEL from the first
// column where the tty's output processing is on.
TEST_F(RendererTest, ScrollsAFullScreenWithALineFeed) {
  for (bool raw : {true, false}) {
    renderer = std::make_unique<TerminalRenderer>();
    Terminal terminal;
    terminal.rawOutput = raw;
    BeginCleared(20, 4, terminal);
    for (int r = 0; r < 4; ++r) screen->Put(r, 0, "line " + std::to_string(r));
    screen->cursorRow = 3;
    Present();
    // The console writes on the bottom row, then a line feed scrolls.
    screen->Put(3, 6, "more");
    ScrollUp(1, 0x07, 0, 0, 3, 19);
    screen->Put(3, 0, "new");
    screen->cursorColumn = 3;
    EXPECT_EQ(Present(), raw ? "\x1b[7Gmore\r\nnew" : "\x1b[7Gmore\x1b[G\x1b" "Enew");
    EXPECT_TRUE(ShowsScreen()) << raw;
    EXPECT_EQ(vt->ScrolledOff(), 1);  // the top line went where the terminal keeps what scrolled off
  }
}

TEST_F(RendererTest, ScrollsAPartOfTheScreenInAScrollRegion) {
  BeginCleared(20, 6);
  for (int r = 0; r < 6; ++r) screen->Put(r, 0, "row " + std::to_string(r));
  Present();
  ScrollUp(2, 0x07, 1, 0, 4, 19);
  std::string sent = Present();
  EXPECT_NE(sent.find("\x1b[2;5r"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\n\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[r"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("row"), std::string::npos) << "a row was sent again: " << sent;
  EXPECT_TRUE(ShowsScreen());
  EXPECT_TRUE(vt->ModesUsable());
}

// Inserting lines moves the rows below down on the terminal itself: only the new lines are
// sent, whether the window reaches the bottom or ends above it.
TEST_F(RendererTest, InsertedLinesMoveTheRowsBelowDown) {
  struct InsertCase {
    int lines, top, bottom;
    const char* sent;  // all that is sent: the rows moved, the cursor back at the top
  };
  const InsertCase cases[] = {{1, 0, 5, "\x1b[L"}, {2, 1, 5, "\r\n\x1b[2L\x1b[H"},
                              {1, 2, 4, "\x1b[3;5r\x1b[3H\x1b[L\x1b[r\x1b[H"}};
  for (const InsertCase& c : cases) {
    renderer = std::make_unique<TerminalRenderer>();
    BeginCleared(20, 6);
    for (int r = 0; r < 6; ++r) screen->Put(r, 0, "row " + std::to_string(r));
    Present();
    ScrollDown(c.lines, 0x07, c.top, 0, c.bottom, 19);
    EXPECT_EQ(Present(), c.sent) << c.top;
    EXPECT_TRUE(ShowsScreen()) << c.top;
    EXPECT_TRUE(vt->ModesUsable());
  }
}

// In a colour other than the terminal's own, a terminal that erases in the current background
// fills the new line itself; one that does not is sent the blank cells. Both show the screen.
TEST_F(RendererTest, ScrollingInColourCostsOnlyTheNewTextWhereTheTerminalFillsInColour) {
  for (bool bce : {true, false}) {
    renderer = std::make_unique<TerminalRenderer>();
    BeginCleared(20, 4, Terminal{true, true, VtOptions{true, false, bce}});
    ScrollUp(0, 0x1F, 0, 0, 3, 19);  // the program clears the screen in white on blue
    screen->cursorRow = 3;
    Present();
    ASSERT_TRUE(ShowsScreen()) << bce;
    std::size_t sentForLines = 0;
    for (int i = 0; i < 6; ++i) {
      WriteLineAtBottom("line " + std::to_string(i), 0x1F);
      std::size_t before = sink.bytes.size();
      Present();
      sentForLines += sink.bytes.size() - before;
      ASSERT_TRUE(ShowsScreen()) << bce << " line " << i;
    }
    if (bce) {
      // Each line: its six characters and the move to the next, nothing more.
      EXPECT_EQ(sentForLines, 6u * (6 + 2)) << sink.bytes;
    } else {
      EXPECT_GE(sentForLines, 6u * 20) << "blank cells in colour must be sent";
    }
  }
}

TEST_F(RendererTest, InsertingInColourFillsTheNewLine) {
  for (bool bce : {true, false}) {
    renderer = std::make_unique<TerminalRenderer>();
    BeginCleared(12, 4, Terminal{true, true, VtOptions{true, false, bce}});
    ScrollUp(0, 0x4E, 0, 0, 3, 11);
    for (int r = 0; r < 4; ++r) screen->Put(r, 0, "row " + std::to_string(r), 0x4E);
    Present();
    ScrollDown(1, 0x4E, 1, 0, 3, 11);
    Present();
    EXPECT_TRUE(ShowsScreen()) << bce;
  }
}

TEST_F(RendererTest, ClearingToTheEndOfALineErasesIt) {
  BeginCleared(40, 3);
  screen->Put(1, 0, std::string(30, 'x'));
  screen->cursorRow = 1;
  screen->cursorColumn = 30;
  Present();
  screen->Fill(1, 1, 4, 39, 0x07);  // the line editor erased all but four characters
  screen->cursorColumn = 4;
  EXPECT_EQ(Present(), "\x1b[5G\x1b[K");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, BellRingsAfterThePendingText) {
  BeginCleared(10, 2);
  screen->Put(0, 0, "ab");
  renderer->Bell(screen->Picture(), *frame);
  screen->cursorColumn = 2;
  EXPECT_EQ(Present(), "ab\a");
  EXPECT_EQ(vt->Bells(), 1);
}

TEST_F(RendererTest, FullRowDoesNotRelyOnWhereTheTerminalWraps) {
  BeginCleared(10, 3);
  screen->Put(0, 0, "0123456789");
  screen->Put(1, 0, "abcdefghij");
  screen->cursorRow = 2;
  Present();
  EXPECT_TRUE(ShowsScreen());
}

// Whatever the tty does to carriage returns and line feeds, rows stay where they belong: where
// its output processing is on, the renderer sends neither.
TEST_F(RendererTest, OutputProcessingCannotMoveARow) {
  const VtOptions ttys[] = {{true, false, true}, {false, false, true}, {true, true, true}, {false, true, true}};
  for (const VtOptions& tty : ttys) {
    renderer = std::make_unique<TerminalRenderer>();
    BeginCleared(16, 4, Terminal{true, true, tty, false});
    for (int i = 0; i < 7; ++i) WriteLineAtBottom("line " + std::to_string(i), 0x07);
    screen->Put(3, 0, "x=1.5");
    screen->cursorColumn = 5;
    std::string sent = Present();
    EXPECT_TRUE(ShowsScreen()) << "onlcr " << tty.onlcr << " ocrnl " << tty.ocrnl;
    EXPECT_EQ(sink.bytes.find_first_of("\r\n"), std::string::npos);
  }
}

// A redraw draws over what is there: a clear would push a copy of the whole screen into the
// terminal's scrollback every time.
TEST_F(RendererTest, RedrawDrawsInPlaceWithoutClearing) {
  BeginCleared(12, 4);
  screen->Put(1, 1, "kept", 0x1E);
  screen->Put(2, 0, "0123456789ab");
  screen->cursorRow = 3;
  Present();
  vt->Feed("\x1b[2;1Hgarbage from the shell");  // suspended: the shell drew over it
  renderer->Redraw();
  std::string sent = Present();
  EXPECT_EQ(sent.find("\x1b[2J"), std::string::npos) << sent;
  EXPECT_EQ(vt->ScrolledOff(), 0);
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, RedrawOnALargerTerminalErasesAroundTheScreen) {
  BeginCleared(8, 3);
  screen->Put(0, 0, "abc");
  screen->Put(2, 0, "xyz", 0x1F);
  Present();
  ResizeTerminal(14, 6);
  vt->Feed("\x1b[1;1H##############\x1b[4;1H######\x1b[6;9H######");
  Present();
  EXPECT_TRUE(ShowsScreen());
}

// A program that crashed left its modes behind; the first frame, and every redraw, put the
// terminal into the modes the picture needs, and the end gives it back usable.
TEST_F(RendererTest, ModesLeftByAnEarlierProgramAreSetRight) {
  const char* leftBehind = "\x1b[2;3r\x1b[4h\x1b[?25l\x1b[?6h\x1b[?7l\x1b(0";
  Begin(10, 4);
  vt->Feed(leftBehind);
  ScrollUp(0, 0x07, 0, 0, 3, 9);
  screen->Put(0, 0, "vvedit x");
  screen->Put(1, 0, "1234567890");
  screen->Put(3, 0, "qrs");
  screen->cursorRow = 2;
  Present();
  EXPECT_TRUE(ShowsScreen());
  vt->Feed(leftBehind);  // suspended, and another program ran meanwhile
  renderer->Redraw();
  screen->Put(2, 0, "qx");
  screen->cursorColumn = 2;
  Present();
  EXPECT_TRUE(ShowsScreen());
  vt->Feed("\x1b[4h\x1b[?7l");
  renderer->Finish(screen->Picture(), *frame);
  Send();
  EXPECT_TRUE(vt->ModesUsable());
  EXPECT_TRUE(vt->CursorVisible());
}

// The cursor's row is always on a terminal smaller than the screen, with as many rows above it
// as fit; a cursor that moves down past the terminal's bottom scrolls it.
TEST_F(RendererTest, ASmallerTerminalShowsThePartThatFollowsTheCursor) {
  BeginCleared(20, 12);
  screen->Put(0, 0, "vvedit x");
  screen->cursorRow = 1;
  Present();
  ResizeTerminal(20, 4);
  Present();
  EXPECT_TRUE(ShowsScreen());
  for (int row = 1; row < 12; row += 2) {
    screen->Put(row, 0, "typed " + std::to_string(row));
    screen->Put(row + 1 < 12 ? row + 1 : row, 0, "answer");
    screen->cursorRow = std::min(row + 2, 11);
    screen->cursorColumn = 0;
    std::string sent = Present();
    ASSERT_TRUE(ShowsScreen()) << "row " << row;
    EXPECT_EQ(sent.find("vvedit"), std::string::npos) << "an old row was sent again: " << sent;
  }
  EXPECT_GT(vt->ScrolledOff(), 0);  // what went off the top is in the terminal's scrollback
  // Back at the top (a cleared screen), the view follows.
  ScrollUp(0, 0x07, 0, 0, 11, 19);
  screen->cursorRow = 0;
  Present();
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, AOneRowTerminalShowsTheCursorsRow) {
  BeginCleared(20, 6);
  screen->Put(0, 0, "vvedit x");
  screen->Put(1, 0, "1.5");
  screen->Put(2, 0, "vvdit y");
  screen->cursorRow = 3;
  Present();
  ResizeTerminal(20, 1);
  screen->Put(3, 0, "2");
  screen->cursorColumn = 1;
  Present();
  EXPECT_TRUE(ShowsScreen());
  EXPECT_EQ(vt->At(0, 0).glyph, "2");
}

TEST_F(RendererTest, ANarrowTerminalShowsTheCursorsColumn) {
  BeginCleared(30, 3);
  ResizeTerminal(10, 3);
  screen->Put(1, 0, "0123456789abcdefghij");
  screen->cursorRow = 1;
  screen->cursorColumn = 20;
  Present();
  EXPECT_TRUE(ShowsScreen());
  EXPECT_EQ(vt->At(1, 8).glyph, "j");
  // Scrolling the whole screen still shows the right rows.
  ScrollUp(1, 0x07, 0, 0, 2, 29);
  screen->cursorRow = 2;
  screen->cursorColumn = 3;
  Present();
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, TheEndLeavesTheCursorAtTheStartOfARow) {
  struct EndCase {
    int column;
    bool drawn;
    bool nextLine;
  };
  const EndCase cases[] = {{3, true, true}, {0, true, false}, {3, false, false}};
  for (const EndCase& c : cases) {
    renderer = std::make_unique<TerminalRenderer>();
    Begin(10, 3);
    if (c.drawn) {
      ScrollUp(0, 0x07, 0, 0, 2, 9);
      screen->Put(1, 0, "1.5");
    }
    screen->cursorRow = 1;
    screen->cursorColumn = c.column;
    Present();
    renderer->Finish(screen->Picture(), *frame);
    std::string sent = Send();
    EXPECT_EQ(sent.size() >= 2 && sent.substr(sent.size() - 2) == kRawNextLine, c.nextLine) << sent;
    EXPECT_TRUE(renderer->CursorAtLineStart());
    if (c.drawn) {
      EXPECT_EQ(vt->CursorColumn(), 0);
      EXPECT_EQ(vt->CursorRow(), c.nextLine ? 2 : 1);
    }
  }
}

TEST_F(RendererTest, LargeFramesGoOutInPieces) {
  Begin(255, 256);
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 255; ++c) {
      screen->Character(r, c) = 0xB1;
      screen->Attribute(r, c) = static_cast<std::uint8_t>(r * 255 + c);  // a new colour each cell
    }
  }
  Present();
  EXPECT_GT(sink.writes, 1);
  EXPECT_TRUE(ShowsScreen());
}

// Random screen work against the terminal model: after every frame, the terminal shows the
// screen.
TEST_F(RendererTest, RandomWorkKeepsTheTerminalShowingTheScreen) {
  for (int seed = 1; seed <= 80; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    const int columns = 3 + static_cast<int>(random() % 20), rows = 2 + static_cast<int>(random() % 8);
    renderer = std::make_unique<TerminalRenderer>();
    // Output processing on and off, and NEL with and without its carriage return.
    const bool raw = seed % 6 < 3;
    Terminal terminal{seed % 4 != 0, seed % 5 != 0,
                      VtOptions{seed % 3 != 0, seed % 7 == 0, seed % 2 == 0, seed % 11 != 0}, raw};
    frame->Send();  // what the last seed left unsent is no part of this one
    const std::size_t firstByte = fed_ = sink.bytes.size();
    Begin(columns, rows, terminal);
    ScrollUp(0, 0x07, 0, 0, rows - 1, columns - 1);
    Present();
    ASSERT_TRUE(ShowsScreen()) << "seed " << seed << " first frame";
    const std::uint8_t attributes[] = {0x07, 0x07, 0x07, 0x1F, 0x70, 0x8C, 0x00};
    auto anyAttribute = [&] { return attributes[random() % std::size(attributes)]; };
    for (int step = 0; step < 200; ++step) {
      int row = static_cast<int>(random() % static_cast<unsigned>(rows));
      int column = static_cast<int>(random() % static_cast<unsigned>(columns));
      switch (random() % 9) {
        case 0:
        case 1: {
          std::uint8_t attribute = anyAttribute();
          int length = static_cast<int>(random() % static_cast<unsigned>(columns - column)) + 1;
          for (int i = 0; i < length; ++i) {
            screen->Character(row, column + i) = random() % 3 == 0 ? 0x20 : static_cast<std::uint8_t>(random());
            screen->Attribute(row, column + i) = attribute;
          }
          break;
        }
        case 2:
        case 3: {
          int top = static_cast<int>(random() % 2) == 0 ? 0 : row;
          int bottom = top + static_cast<int>(random() % static_cast<unsigned>(rows - top));
          bool fullWidth = random() % 3 != 0;
          int left = fullWidth ? 0 : static_cast<int>(random() % static_cast<unsigned>(columns));
          int right = fullWidth ? columns - 1 : left + static_cast<int>(random() % static_cast<unsigned>(columns - left));
          int lines = static_cast<int>(random() % 4);
          if (random() % 2 == 0) {
            ScrollUp(lines, anyAttribute(), top, left, bottom, right);
          } else {
            ScrollDown(lines, anyAttribute(), top, left, bottom, right);
          }
          break;
        }
        case 4:
          screen->cursorRow = row;
          screen->cursorColumn = column;
          break;
        case 5:
          if (random() % 10 == 0) {
            ResizeTerminal(2 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 10));
          } else if (random() % 10 == 0) {
            renderer->Redraw();
          }
          break;
        case 6:
          if (random() % 8 == 0) renderer->Bell(screen->Picture(), *frame);
          break;
        default:
          Present();
          ASSERT_TRUE(ShowsScreen()) << "seed " << seed << " step " << step;
          break;
      }
    }
    if (!raw) {
      EXPECT_EQ(sink.bytes.find_first_of("\r\n", firstByte), std::string::npos) << "seed " << seed;
    }
  }
}

}  // namespace

}  // namespace umova::terminal::test
