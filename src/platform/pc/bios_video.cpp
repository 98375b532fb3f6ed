// The BIOS video services, interrupt 10h, display page 0.
#include <cstring>

#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"
#include "platform/pc/signal_interrupts.h"

namespace umova::pc {

namespace {

constexpr std::uint8_t BlankCharacter = 0x20;
constexpr std::uint8_t BlankAttribute = 0x07;
constexpr std::uint8_t MonoMode = 7;
constexpr std::uint8_t FallbackTextMode = 3;
constexpr int ModeSetRows = 25;
constexpr std::uint16_t BdaRowsLess1 = 0x84;  // an EGA or VGA keeps rows - 1 here
constexpr std::uint16_t ColourCrtcPort = 0x3D4;
constexpr std::uint16_t MonoCrtcPort = 0x3B4;

bool IsTextMode(std::uint8_t mode) { return mode <= 3 || mode == MonoMode; }

int Columns() { return PeekByte(BiosDataSegment, BdaColumns); }

// The shown screen, looked up once per service.
struct Screen {
  std::uint8_t* memory;
  int columns;
  int rows;

  // The cell at (row, column), or null when it lies off the screen.
  std::uint8_t* CellAt(int row, int column) const {
    // Only the upper bounds are tested, so callers must pass no negative row or column. With 80
    // columns, row 1, column 2 lies at byte (1 * 80 + 2) * 2 = 164.
    if (row >= rows || column >= columns) return nullptr;
    return memory + (static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column)) * 2;
  }
};

Screen Shown() {
  ScreenShape shape = CurrentScreenShape();
  return Screen{VideoMemory(shape.segment), shape.columns, shape.rows};
}

// A cell is two bytes, the character and then its attribute; `count` is in cells, not bytes.
void FillCells(std::uint8_t* cells, std::size_t count, std::uint8_t attribute) {
  for (std::size_t i = 0; i < count; ++i) {
    cells[2 * i] = BlankCharacter;
    cells[2 * i + 1] = attribute;
  }
}

// Clips a window to the screen; false when nothing of it is left.
bool ClipWindow(const Screen& screen, std::uint8_t& top, std::uint8_t& left,
                std::uint8_t& bottom, std::uint8_t& right) {
  // Tested first, since rows - 1 or columns - 1 would wrap to 255 for an empty screen.
  if (screen.columns == 0 || screen.rows == 0) return false;
  if (bottom >= screen.rows) bottom = static_cast<std::uint8_t>(screen.rows - 1);
  if (right >= screen.columns) right = static_cast<std::uint8_t>(screen.columns - 1);
  // Top and left are not clipped: on 25 rows, a window from 30 to 40 gets bottom 24, and top >
  // bottom rejects it.
  return top <= bottom && left <= right;
}

void ScreenBell() {
  if (Machine.screen != nullptr) Machine.screen->Bell();
}

}  // namespace

// Keeps Machine.rows and the BIOS data area in step, and puts both the stored cursor and the CRT
// controller's at the top left.
void SetTextModeFields(std::uint8_t mode, std::uint8_t columns, int rows) {
  Machine.rows = rows;
  PokeByte(BiosDataSegment, BdaVideoMode, mode);
  PokeWord(BiosDataSegment, BdaColumns, columns);
  PokeWord(BiosDataSegment, BdaCursorPage0, 0);
  PokeWord(BiosDataSegment, BdaCrtcPort, mode == MonoMode ? MonoCrtcPort : ColourCrtcPort);
  PokeByte(BiosDataSegment, BdaRowsLess1, static_cast<std::uint8_t>(rows - 1));
  SetCrtCursorLocation(0);
}

// Mode and columns are read back from the BIOS data area, so a program that pokes them changes the
// shape; the rows come from Machine.rows, not from the byte at 0x84.
ScreenShape CurrentScreenShape() {
  bool mono = PeekByte(BiosDataSegment, BdaVideoMode) == MonoMode;
  return ScreenShape{static_cast<std::uint8_t>(Columns()), Machine.rows,
                     mono ? MonoVideoSegment : ColourVideoSegment};
}

void BiosSetVideoMode(std::uint8_t mode) {
  ActOnSignalMarks();
  // Graphics cannot be shown on a text device: any graphics mode gives colour text.
  if (!IsTextMode(mode)) mode = FallbackTextMode;
  std::uint8_t columns = mode <= 1 ? 40 : 80;
  SetTextModeFields(mode, columns, ModeSetRows);
  // Must follow SetTextModeFields, because Shown() picks the mono or colour memory by the new
  // mode. The whole memory is blanked, not just the visible cells.
  FillCells(Shown().memory, VideoMemorySize / 2, BlankAttribute);
  if (Machine.screen != nullptr) Machine.screen->ModeSet();
}

void BiosSetCursor(std::uint8_t row, std::uint8_t column) {
  ActOnSignalMarks();
  PokeWord(BiosDataSegment, BdaCursorPage0, static_cast<std::uint16_t>(row << 8 | column));
  // The controller takes a linear cell index: row 2, column 5 on 80 columns is 165. Nothing is
  // clamped, so a cursor may be set off the screen.
  SetCrtCursorLocation(static_cast<std::uint16_t>(row * Columns() + column));
}

BiosCursor BiosReadCursor() {
  ActOnSignalMarks();
  std::uint16_t word = PeekWord(BiosDataSegment, BdaCursorPage0);
  return BiosCursor{static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
}

void BiosScrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                  std::uint8_t left, std::uint8_t bottom, std::uint8_t right) {
  ActOnSignalMarks();
  Screen screen = Shown();
  if (!ClipWindow(screen, top, left, bottom, right)) return;
  // Told after clipping but before the cells move, so the front end can still read the old
  // contents.
  if (Machine.screen != nullptr) {
    Machine.screen->BeforeScroll(lines, attribute, top, left, bottom, right);
  }
  int height = bottom - top + 1;
  // Zero lines, or at least the window's height, blanks the whole window. For rows 5 to 14 and 3
  // lines, 7 rows are kept: 5 to 11 take 8 to 14, and 12 to 14 are blanked.
  int kept = lines == 0 || lines >= height ? 0 : height - lines;
  auto width = static_cast<std::size_t>(right - left + 1);
  // Goes from the top down, so that each source row is copied before it is overwritten.
  for (int row = top; row < top + kept; ++row) {
    std::memmove(screen.CellAt(row, left), screen.CellAt(row + lines, left), width * 2);
  }
  for (int row = top + kept; row <= bottom; ++row) {
    FillCells(screen.CellAt(row, left), width, attribute);
  }
}

void BiosScrollDown(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                    std::uint8_t left, std::uint8_t bottom, std::uint8_t right) {
  ActOnSignalMarks();
  Screen screen = Shown();
  if (!ClipWindow(screen, top, left, bottom, right)) return;
  if (Machine.screen != nullptr) {
    Machine.screen->BeforeScrollDown(lines, attribute, top, left, bottom, right);
  }
  int height = bottom - top + 1;
  int kept = lines == 0 || lines >= height ? 0 : height - lines;
  auto width = static_cast<std::size_t>(right - left + 1);
  // Goes from the bottom up for the same reason: for rows 5 to 14 and 3 lines, 14 down to 8 take
  // 11 down to 5, then 5 to 7 are blanked.
  for (int row = bottom; row > bottom - kept; --row) {
    std::memmove(screen.CellAt(row, left), screen.CellAt(row - lines, left), width * 2);
  }
  for (int row = top; row <= bottom - kept; ++row) {
    FillCells(screen.CellAt(row, left), width, attribute);
  }
}

BiosCell BiosReadCell() {
  ActOnSignalMarks();
  BiosCursor cursor = BiosReadCursor();
  const std::uint8_t* cell = Shown().CellAt(cursor.row, cursor.column);
  // A cursor off the screen reads as a blank cell; BiosWriteCell drops its write there.
  if (cell == nullptr) return BiosCell{BlankCharacter, BlankAttribute};
  return BiosCell{cell[0], cell[1]};
}

void BiosWriteCell(std::uint8_t character, std::uint8_t attribute) {
  ActOnSignalMarks();
  BiosCursor cursor = BiosReadCursor();
  std::uint8_t* cell = Shown().CellAt(cursor.row, cursor.column);
  if (cell == nullptr) return;
  cell[0] = character;
  cell[1] = attribute;
}

// Works out the new cursor position in ints, scrolls if it has passed the last row, and only then
// stores it through BiosSetCursor.
void BiosTeletype(std::uint8_t character) {
  ActOnSignalMarks();
  BiosCursor cursor = BiosReadCursor();
  int row = cursor.row;
  int column = cursor.column;
  switch (character) {
    case 0x07: ScreenBell(); return;
    // Backspace only moves the cursor: it erases nothing and stops at column 0.
    case 0x08: if (column > 0) --column; break;
    case 0x0D: column = 0; break;
    // A line feed keeps the column; returning to column 0 takes a carriage return.
    case 0x0A: ++row; break;
    default: {
      // Teletype output keeps the attribute already in the cell.
      std::uint8_t* cell = Shown().CellAt(row, column);
      if (cell != nullptr) cell[0] = character;
      // Wraps at once: a character written in column 79 of 80 leaves the cursor at column 0 of the
      // next row.
      if (++column >= Columns()) {
        column = 0;
        ++row;
      }
    }
  }
  if (row >= Machine.rows) {
    // A line feed on row 24 of 25 gives row 25, which is pulled back to 24 while the screen moves
    // up one line. The new line takes its attribute from the first cell of the last row, read
    // before the scroll moves it.
    row = Machine.rows - 1;
    const std::uint8_t* cell = Shown().CellAt(row, 0);
    BiosScrollUp(1, cell != nullptr ? cell[1] : BlankAttribute, 0, 0,
                 static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(Columns() - 1));
  }
  BiosSetCursor(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
}

BiosVideoMode BiosReadVideoMode() {
  ActOnSignalMarks();
  return BiosVideoMode{PeekByte(BiosDataSegment, BdaVideoMode), static_cast<std::uint8_t>(Columns())};
}

std::uint8_t BiosFontInfo(std::uint8_t dl) {
  ActOnSignalMarks();
  // Without an adapter that reports rows, the caller's own `dl` comes back unchanged.
  return Machine.adapterReportsRows ? static_cast<std::uint8_t>(Machine.rows - 1) : dl;
}

}  // namespace umova::pc
