/*
 * Puts bytes in the console window by two paths that share the control-byte, wrapping and
 * scrolling steps. One handles a single byte through the BIOS. The other reads the cursor once,
 * follows it in local variables, stores runs in video memory and writes the cursor back at the
 * end. Both take the window and attribute from Console.
 */
#include "runtime/console/screen_output.h"

#include "platform/pc/pc.h"
#include "runtime/console/console_state.h"
#include "runtime/text/control_codes.h"

namespace umova::console {

using pc::BdaColumns;
using pc::BdaCrtcPort;
using pc::BdaCursorPage0;
using pc::BdaVideoMode;
using pc::BiosCursor;
using pc::BiosDataSegment;
using pc::BiosReadCursor;
using pc::BiosScrollUp;
using pc::BiosSetCursor;
using pc::BiosTeletype;
using pc::BiosWriteCell;
using pc::ColourVideoSegment;
using pc::DisableInterrupts;
using pc::EnableInterrupts;
using pc::MonoVideoSegment;
using pc::PassOnScreenBytes;
using pc::PeekByte;
using pc::PeekWord;
using pc::PokeWord;
using pc::PortIn;
using pc::PortOut;
using pc::VideoMemory;
using pc::VideoMemorySize;
using text::Backspace;
using text::Bell;
using text::CarriageReturn;
using text::LineFeed;

namespace {

constexpr std::uint8_t CursorHighRegister = 0x0E;
constexpr std::uint8_t CursorLowRegister = 0x0F;
constexpr std::uint8_t RetraceBit = 0x01;
constexpr std::uint8_t MonoMode = 7;

bool ActsOnCursor(std::uint8_t byte) {
  return byte == Bell || byte == Backspace || byte == LineFeed || byte == CarriageReturn;
}

// A control byte's effect on the position (the bell sounds and moves nothing).
void ActOnControl(std::uint8_t byte, int& row, int& column) {
  switch (byte) {
    case Bell: BiosTeletype(Bell); break;
    case Backspace: if (column > Console.WindowTopLeft.column) --column; break;
    case CarriageReturn: column = Console.WindowTopLeft.column; break;
    // Only a line feed gets here, since both callers test the byte with ActsOnCursor first.
    default: AdvanceLine(row); break;
  }
}

// A shown byte moved the column on; past the window's right column the line wraps.
void WrapIfPastRight(int& row, int& column) {
  if (column <= Console.WindowBottomRight.column) return;
  column = Console.WindowTopLeft.column;
  AdvanceLine(row);
}

std::uint16_t CrtcIndexPort() { return PeekWord(BiosDataSegment, BdaCrtcPort); }

int ScreenColumns() { return PeekByte(BiosDataSegment, BdaColumns); }

// The cell is stored at the start of a retrace, with interrupts off from the moment the
// retrace is seen: storing while the adapter reads would show as snow.
void WaitForRetrace() {
  // The status port lies 6 above the index port: 3D4h gives 3DAh.
  auto status = static_cast<std::uint16_t>(CrtcIndexPort() + 6);
  // A retrace already under way is waited out, as too little of it may be left for the store.
  while ((PortIn(status) & RetraceBit) != 0) {
  }
  // Interrupts are still off on return; StoreRun turns them on again after the cell.
  DisableInterrupts();
  while ((PortIn(status) & RetraceBit) == 0) {
  }
}

void StoreRun(const std::uint8_t* bytes, std::size_t count, int row, int column) {
  std::uint16_t segment =
      PeekByte(BiosDataSegment, BdaVideoMode) == MonoMode ? MonoVideoSegment : ColourVideoSegment;
  std::uint8_t* memory = VideoMemory(segment);
  // Two bytes a cell: row 2, column 5 of 80 columns gives (160 + 5) * 2 = 330.
  auto offset = (static_cast<std::size_t>(row) * static_cast<std::size_t>(ScreenColumns()) +
                 static_cast<std::size_t>(column)) * 2;
  for (std::size_t i = 0; i < count && offset + 2 <= VideoMemorySize; ++i, offset += 2) {
    if (Console.RetraceWait != 0) WaitForRetrace();
    memory[offset] = bytes[i];
    memory[offset + 1] = Console.CurrentAttribute;
    if (Console.RetraceWait != 0) EnableInterrupts();
  }
}

void SetCrtcCursor(int row, int column) {
  // Counted in cells, not bytes: row 2, column 5 of 80 columns is 165, sent as 00h and A5h.
  auto location = static_cast<std::uint16_t>(row * ScreenColumns() + column);
  std::uint16_t index = CrtcIndexPort();
  auto data = static_cast<std::uint16_t>(index + 1);
  PortOut(index, CursorHighRegister);
  PortOut(data, static_cast<std::uint8_t>(location >> 8));
  PortOut(index, CursorLowRegister);
  PortOut(data, static_cast<std::uint8_t>(location));
}

}  // namespace

void AdvanceLine(int& row) {
  ++row;
  if (row <= Console.WindowBottomRight.row) return;
  row = Console.WindowBottomRight.row;
  BiosScrollUp(1, Console.CurrentAttribute, Console.WindowTopLeft.row,
               Console.WindowTopLeft.column, Console.WindowBottomRight.row,
               Console.WindowBottomRight.column);
}

void PutChar(std::uint8_t byte) {
  BiosCursor cursor = BiosReadCursor();
  int row = cursor.row;
  int column = cursor.column;
  if (ActsOnCursor(byte)) {
    ActOnControl(byte, row, column);
  } else {
    // No position is passed: the cell goes where the BIOS cursor still stands, so the cursor is
    // set only afterwards.
    BiosWriteCell(byte, Console.CurrentAttribute);
    ++column;
    WrapIfPastRight(row, column);
  }
  BiosSetCursor(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
  PassOnScreenBytes(&byte, 1);
}

void PutRunDirect(const std::uint8_t* bytes, std::size_t count) {
  std::uint16_t cursor = PeekWord(BiosDataSegment, BdaCursorPage0);
  int row = cursor >> 8;
  int column = cursor & 0xFF;
  // Bytes from runStart up to i are shown bytes not yet stored; they lie on one row, from runRow
  // and runColumn on.
  std::size_t runStart = 0;
  int runRow = row;
  int runColumn = column;
  for (std::size_t i = 0; i < count; ++i) {
    if (ActsOnCursor(bytes[i])) {
      // Stored before the control acts, since a line feed may scroll the window and the run has to
      // move with it.
      StoreRun(bytes + runStart, i - runStart, runRow, runColumn);
      ActOnControl(bytes[i], row, column);
    } else {
      ++column;
      if (column <= Console.WindowBottomRight.column) continue;
      // Byte i fills the last column and belongs to the run, hence i + 1.
      StoreRun(bytes + runStart, i + 1 - runStart, runRow, runColumn);
      WrapIfPastRight(row, column);
    }
    runStart = i + 1;
    runRow = row;
    runColumn = column;
  }
  StoreRun(bytes + runStart, count - runStart, runRow, runColumn);
  PassOnScreenBytes(bytes, count);
  // The next run starts from this word, but writing it does not move the visible cursor;
  // SetCrtcCursor does.
  PokeWord(BiosDataSegment, BdaCursorPage0, static_cast<std::uint16_t>(row << 8 | column));
  SetCrtcCursor(row, column);
}

}  // namespace umova::console
