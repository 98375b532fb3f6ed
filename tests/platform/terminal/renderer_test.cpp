// The terminal renderer: screen cells and cursor in, terminal bytes out.
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "vt_model.h"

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

std::string Describe(const VtCell& cell) {
  return "'" + cell.glyph + "' fg " + std::to_string(cell.foreground) + " bg " +
         std::to_string(cell.background) + (cell.blink ? " blink" : "");
}

class RendererTest : public ::testing::Test {
 protected:
  // `crlf`: the tty's output processing turns line feeds into CR LF.
  void Begin(int columns, int rows, bool utf8 = true, bool cursorKnown = true, bool crlf = true) {
    screen = std::make_unique<TestScreen>(columns, rows);
    vt = std::make_unique<VtModel>(columns, rows, crlf);
    // Whatever the shell left on the terminal.
    for (int r = 0; r < rows; ++r) {
      vt->Feed("\x1b[" + std::to_string(r + 1) + "H" + std::string(static_cast<std::size_t>(columns) - 1, '#'));
    }
    vt->Feed("\x1b[H");
    utf8_ = utf8;
    renderer->Start(screen->Picture(), utf8, cursorKnown);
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
  void Scroll(int lines, std::uint8_t attribute, int top, int left, int bottom, int right) {
    renderer->Scroll(screen->Picture(), lines, attribute, top, left, bottom, right, *frame);
    screen->ScrollUp(lines, attribute, top, left, bottom, right);
  }
  void ResizeTerminal(int columns, int rows) {
    vt->Resize(columns, rows);
    renderer->SetTerminalSize(columns, rows);
    renderer->Redraw();
  }

  // The terminal shows the screen, as far as it fits, and the cursor where the screen has it.
  ::testing::AssertionResult ShowsScreen() {
    if (!vt->Faults().empty()) return ::testing::AssertionFailure() << "faults: " << vt->Faults();
    int rows = std::min(screen->rows, vt->rows()), columns = std::min(screen->columns, vt->columns());
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        VtCell want = Shown(screen->Character(r, c), screen->Attribute(r, c), utf8_);
        if (!(vt->At(r, c) == want)) {
          return ::testing::AssertionFailure() << "row " << r << " column " << c << ": shows "
                                               << Describe(vt->At(r, c)) << ", wanted " << Describe(want);
        }
      }
    }
    int row = std::min(screen->cursorRow, rows - 1), column = std::min(screen->cursorColumn, columns - 1);
    if (vt->CursorRow() != row || vt->CursorColumn() != column) {
      return ::testing::AssertionFailure() << "cursor at " << vt->CursorRow() << "," << vt->CursorColumn()
                                           << ", wanted " << row << "," << column;
    }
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

TEST_F(RendererTest, FirstChangeClearsTheTerminal) {
  Begin(20, 5);
  screen->Put(1, 2, "Hi");
  screen->cursorRow = 1;
  screen->cursorColumn = 4;
  EXPECT_EQ(Present(), "\x1b[0m\x1b[H\x1b[2J\x1b[2;3HHi");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, ClearingTheScreenClearsTheTerminalEvenWhenTheCellsWereBlank) {
  Begin(20, 5);
  Scroll(0, 0x07, 0, 0, 4, 19);
  screen->cursorRow = screen->cursorColumn = 0;
  EXPECT_EQ(Present(), "\x1b[0m\x1b[H\x1b[2J");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, SendsOnlyWhatChangedInOneWrite) {
  Begin(20, 5);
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
  Begin(40, 3);
  screen->Put(0, 0, "abcdefghijklmnopqrstuvwxyz");
  Present();
  screen->Put(0, 2, "C");
  screen->Put(0, 5, "F");   // three unchanged cells between: rewritten
  screen->Put(0, 20, "U");  // far away: a jump
  screen->cursorColumn = 26;
  EXPECT_EQ(Present(), "\x1b[1;3HCdeF\x1b[1;21HU\x1b[1;27H");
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
    Begin(10, 2);
    Scroll(0, 0x07, 0, 0, 1, 9);
    screen->Put(0, 0, "X", 0x25);  // some other colours are in use before
    Present();
    screen->Put(1, 0, "A", c.attribute);
    screen->cursorRow = 1;
    screen->cursorColumn = 1;
    EXPECT_EQ(Present(), std::string("\r\n") + c.sgr + "A") << std::hex << int{c.attribute};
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
      Begin(10, 2, utf8);
      Scroll(0, 0x07, 0, 0, 1, 9);
      Present();
      screen->Put(0, 0, std::string(1, static_cast<char>(c.character)));
      screen->cursorColumn = 1;
      EXPECT_EQ(Present(), std::string(utf8 ? c.utf8 : c.plain))
          << std::hex << int{c.character} << (utf8 ? " UTF-8" : " plain");
      EXPECT_TRUE(ShowsScreen());
    }
  }
}

TEST_F(RendererTest, ScrollsAFullScreenWithALineFeed) {
  Begin(20, 4);
  Scroll(0, 0x07, 0, 0, 3, 19);
  for (int r = 0; r < 4; ++r) screen->Put(r, 0, "line " + std::to_string(r));
  screen->cursorRow = 3;
  Present();
  // The console writes on the bottom row, then a line feed scrolls.
  screen->Put(3, 6, "more");
  Scroll(1, 0x07, 0, 0, 3, 19);
  screen->Put(3, 0, "new");
  screen->cursorColumn = 3;
  EXPECT_EQ(Present(), "\x1b[4;7Hmore\n\rnew");
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, ScrollsAPartOfTheScreenInAScrollRegion) {
  Begin(20, 6);
  Scroll(0, 0x07, 0, 0, 5, 19);
  for (int r = 0; r < 6; ++r) screen->Put(r, 0, "row " + std::to_string(r));
  Present();
  Scroll(2, 0x07, 1, 0, 4, 19);
  std::string sent = Present();
  EXPECT_NE(sent.find("\x1b[2;5r"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\n\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[r"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("row 0"), std::string::npos) << "row 0 was sent again: " << sent;
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, ScrollInColoursPaintsTheNewLine) {
  Begin(8, 3);
  Scroll(0, 0x1F, 0, 0, 2, 7);
  screen->Put(2, 0, "abc", 0x1F);
  Present();
  Scroll(1, 0x1F, 0, 0, 2, 7);
  Present();
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, BellRingsAfterThePendingText) {
  Begin(10, 2);
  Scroll(0, 0x07, 0, 0, 1, 9);
  Present();
  screen->Put(0, 0, "ab");
  renderer->Bell(screen->Picture(), *frame);
  screen->cursorColumn = 2;
  EXPECT_EQ(Present(), "ab\a");
  EXPECT_EQ(vt->Bells(), 1);
}

TEST_F(RendererTest, FullRowDoesNotRelyOnWhereTheTerminalWraps) {
  Begin(10, 3);
  Scroll(0, 0x07, 0, 0, 2, 9);
  screen->Put(0, 0, "0123456789");
  screen->Put(1, 0, "abcdefghij");
  screen->cursorRow = 2;
  Present();
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, RedrawAfterTheTerminalWasLost) {
  Begin(12, 4);
  Scroll(0, 0x07, 0, 0, 3, 11);
  screen->Put(1, 1, "kept", 0x1E);
  Present();
  vt = std::make_unique<VtModel>(12, 4);  // suspended: the shell drew over everything
  vt->Feed("garbage");
  renderer->Redraw();
  Present();
  EXPECT_TRUE(ShowsScreen());
}

TEST_F(RendererTest, ClipsToASmallerTerminal) {
  Begin(20, 6);
  Scroll(0, 0x07, 0, 0, 5, 19);
  Present();
  ResizeTerminal(8, 3);
  for (int r = 0; r < 6; ++r) screen->Put(r, 0, "0123456789abcdefghij");
  screen->cursorRow = 5;
  screen->cursorColumn = 15;
  Present();
  EXPECT_TRUE(ShowsScreen());
  Scroll(1, 0x07, 0, 0, 5, 19);
  Present();
  EXPECT_TRUE(ShowsScreen());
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
  for (int seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    const int columns = 3 + static_cast<int>(random() % 20), rows = 2 + static_cast<int>(random() % 8);
    renderer = std::make_unique<TerminalRenderer>();
    Begin(columns, rows, seed % 4 != 0, seed % 5 != 0, seed % 3 != 0);
    Scroll(0, 0x07, 0, 0, rows - 1, columns - 1);
    Present();
    ASSERT_TRUE(ShowsScreen()) << "seed " << seed << " first frame";
    const std::uint8_t attributes[] = {0x07, 0x07, 0x07, 0x1F, 0x70, 0x8C, 0x00};
    auto anyAttribute = [&] { return attributes[random() % std::size(attributes)]; };
    for (int step = 0; step < 200; ++step) {
      int row = static_cast<int>(random() % static_cast<unsigned>(rows));
      int column = static_cast<int>(random() % static_cast<unsigned>(columns));
      switch (random() % 8) {
        case 0:
        case 1: {
          std::uint8_t attribute = anyAttribute();
          int length = static_cast<int>(random() % static_cast<unsigned>(columns - column)) + 1;
          for (int i = 0; i < length; ++i) {
            screen->Character(row, column + i) = static_cast<std::uint8_t>(random());
            screen->Attribute(row, column + i) = attribute;
          }
          break;
        }
        case 2: {
          int top = static_cast<int>(random() % 2) == 0 ? 0 : row;
          int bottom = top + static_cast<int>(random() % static_cast<unsigned>(rows - top));
          bool fullWidth = random() % 3 != 0;
          int left = fullWidth ? 0 : static_cast<int>(random() % static_cast<unsigned>(columns));
          int right = fullWidth ? columns - 1 : left + static_cast<int>(random() % static_cast<unsigned>(columns - left));
          Scroll(static_cast<int>(random() % 4), anyAttribute(), top, left, bottom, right);
          break;
        }
        case 3:
          screen->cursorRow = row;
          screen->cursorColumn = column;
          break;
        case 4:
          if (random() % 10 == 0) {
            ResizeTerminal(2 + static_cast<int>(random() % 25), 2 + static_cast<int>(random() % 10));
          }
          break;
        case 5:
          if (random() % 8 == 0) renderer->Bell(screen->Picture(), *frame);
          break;
        default:
          Present();
          ASSERT_TRUE(ShowsScreen()) << "seed " << seed << " step " << step;
          break;
      }
    }
  }
}

}  // namespace
