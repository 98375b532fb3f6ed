// Booting our PC: what kind of screen it has and which front ends stand behind it, and what a
// front end may read of the machine to show it.
#pragma once

#include <cstdint>

#include "platform/pc/front_end.h"

namespace umova::pc {

struct MachineSetup {
  std::uint8_t videoMode = 3;       // the mode the machine is in when the program starts
  std::uint8_t columns = 80;        // 1 to 255
  int rows = 25;                    // 1 to 256
  bool adapterReportsRows = true;   // an EGA or VGA answers the font query with rows - 1
  std::uint8_t attribute = 0x07;    // of every cell at start
  std::uint8_t cursorRow = 0;
  std::uint8_t cursorColumn = 0;
};

// Resets all machine state to `setup` (video memory blank in `attribute`, the BIOS data area,
// the CRT controller, the keyboard buffer, every interrupt vector back to its start-up value,
// the signal marks) and puts the given front ends behind it (not owned; they must outlive the
// run; null means none). Installs the signal handling of platform/host/signals.h. Out-of-range
// columns and rows are clamped. Tests boot in-memory machines this way, many in one process.
void BootMachine(const MachineSetup& setup, ScreenFrontEnd* screen, KeyFrontEnd* keys);

// Puts the cursor of a machine just booted where the screen's cursor stands, once its front
// end has learnt that (clamped to the screen).
void PlaceBootCursor(std::uint8_t row, std::uint8_t column);

// ---- What a front end reads to show the screen ----------------------------------------------

struct ScreenShape {
  std::uint8_t columns;    // the BIOS data area's column count
  int rows;                // rows of the current mode (25 after a mode set)
  std::uint16_t segment;   // the video segment shown: B000h in mode 7, otherwise B800h
};
ScreenShape CurrentScreenShape();

// The CRT controller's cursor location (registers 0Eh high, 0Fh low), in cells from the start
// of the shown video memory: row = location / columns, column = location % columns.
std::uint16_t CrtCursorLocation();

}  // namespace umova::pc
