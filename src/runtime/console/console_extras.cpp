/*
 * Turns 1-based positions inside the window into BIOS requests on 0-based screen cells. The
 * window's edges and the colour attribute live in the shared Console state: the colour functions
 * change only that state, and later scrolls and blanks read it. The cursor is not stored here but
 * read back from the BIOS when needed.
 */
#include "runtime/console/console_extras.h"

#include "platform/pc/pc.h"
#include "runtime/console/console_state.h"
#include "runtime/console/keyboard_input.h"
#include "runtime/console/screen_shape.h"

namespace umova::console {

using pc::BdaEgaControl;
using pc::BiosCursor;
using pc::BiosDataSegment;
using pc::BiosKeyWaiting;
using pc::BiosReadCursor;
using pc::BiosScrollDown;
using pc::BiosScrollUp;
using pc::BiosSetCursor;
using pc::BiosSetVideoMode;
using pc::BiosTeletype;
using pc::BiosWait;
using pc::PeekByte;
using pc::PokeByte;

namespace {

constexpr std::uint8_t IntensityBit = 0x08;

std::uint8_t AsByte(int value) { return static_cast<std::uint8_t>(value); }

// Only the top edge varies; the other three come from the window, so rows above `top` and columns
// beside the window stay put.
void ScrollWindowPart(bool up, std::uint8_t top) {
  const ScreenPoint& topLeft = Console.WindowTopLeft;
  const ScreenPoint& bottomRight = Console.WindowBottomRight;
  if (up) {
    BiosScrollUp(1, Console.CurrentAttribute, top, topLeft.column, bottomRight.row,
                 bottomRight.column);
  } else {
    BiosScrollDown(1, Console.CurrentAttribute, top, topLeft.column, bottomRight.row,
                   bottomRight.column);
  }
}

}  // namespace

void SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2) return;
  // Last column and row are 0-based: with LastColumn 79, x2 may be 80. Past these tests, every
  // coordinate less 1 fits a byte.
  if (x2 > Console.LastColumn + 1 || y2 > Console.LastRow + 1) return;
  Console.WindowTopLeft = ScreenPoint{AsByte(x1 - 1), AsByte(y1 - 1)};
  Console.WindowBottomRight = ScreenPoint{AsByte(x2 - 1), AsByte(y2 - 1)};
  // Must follow both stores, since GotoXY works from the new window.
  GotoXY(1, 1);
}

void ClearToEndOfLine() {
  BiosCursor cursor = BiosReadCursor();
  // A count of 0 blanks the whole rectangle, here one row high.
  BiosScrollUp(0, Console.CurrentAttribute, cursor.row, cursor.column, cursor.row,
               Console.WindowBottomRight.column);
}

void InsertLine() { ScrollWindowPart(false, BiosReadCursor().row); }

void DeleteLine() { ScrollWindowPart(true, BiosReadCursor().row); }

void GotoXY(int x, int y) {
  // Computed as int so that the range test sees the true value before AsByte narrows it.
  int column = Console.WindowTopLeft.column + x - 1;
  int row = Console.WindowTopLeft.row + y - 1;
  if (x < 1 || y < 1 || column > Console.WindowBottomRight.column ||
      row > Console.WindowBottomRight.row) {
    return;
  }
  BiosSetCursor(AsByte(row), AsByte(column));
}

int WhereX() { return BiosReadCursor().column - Console.WindowTopLeft.column + 1; }

int WhereY() { return BiosReadCursor().row - Console.WindowTopLeft.row + 1; }

void SetTextColour(std::uint8_t colour) {
  // Keeps the background bits and replaces foreground and blink: 0x17 with colour 14 becomes 0x1E.
  Console.CurrentAttribute = AsByte((Console.CurrentAttribute & 0x70) | (colour & 0x8F));
}

void SetTextBackground(std::uint8_t colour) {
  // Keeps foreground and blink: 0x1E with background 4 becomes 0x4E.
  Console.CurrentAttribute = AsByte((Console.CurrentAttribute & 0x8F) | ((colour & 0x07) << 4));
}

void LowVideo() { Console.CurrentAttribute = AsByte(Console.CurrentAttribute & ~IntensityBit); }

void HighVideo() { Console.CurrentAttribute = AsByte(Console.CurrentAttribute | IntensityBit); }

void NormVideo() { Console.CurrentAttribute = Console.StartupAttribute; }

void Delay(std::uint16_t milliseconds) { BiosWait(std::uint32_t{milliseconds} * 1000u); }

void Sound(std::uint16_t) {
  if (Console.Sounding != 0) return;
  Console.Sounding = 1;
  BiosTeletype(0x07);
}

void NoSound() { Console.Sounding = 0; }

bool KeyPressed() { return Console.PendingScanCode != 0 || BiosKeyWaiting(nullptr); }

std::uint8_t ReadKey() { return NextKey(); }

void SetTextMode(std::uint16_t mode) {
  PokeByte(BiosDataSegment, BdaEgaControl,
           static_cast<std::uint8_t>(PeekByte(BiosDataSegment, BdaEgaControl) & 0xFEu));
  // AsByte drops the high byte, so 0x0103 sets mode 3.
  BiosSetVideoMode(AsByte(mode));
  TakeScreenShape();
  Console.CurrentAttribute = Console.StartupAttribute;
}

}  // namespace umova::console
