// Booting our PC.
#include <cstring>

#include "platform/host/signal_marks.h"
#include "platform/host/signals.h"
#include "platform/pc/machine.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

using host::InstallSignalHandling;
using host::ResetSignalMarks;

namespace {

void FillScreen(std::uint8_t* memory, std::uint8_t attribute) {
  for (std::size_t i = 0; i < VideoMemorySize; i += 2) {
    memory[i] = 0x20;
    memory[i + 1] = attribute;
  }
}

}  // namespace

void BootMachine(const MachineSetup& setup, ScreenFrontEnd* screen, KeyFrontEnd* keys) {
  std::memset(&Machine, 0, sizeof Machine);
  std::uint8_t columns = setup.columns == 0 ? 1 : setup.columns;
  int rows = setup.rows < 1 ? 1 : setup.rows > MaxRows ? MaxRows : setup.rows;
  Machine.adapterReportsRows = setup.adapterReportsRows;
  Machine.interruptsEnabled = true;
  SetTextModeFields(setup.videoMode, columns, rows);
  FillScreen(Machine.monoMemory, setup.attribute);
  FillScreen(Machine.colourMemory, setup.attribute);
  PlaceBootCursor(setup.cursorRow, setup.cursorColumn);
  // The control byte as an adapter leaves it: bit 0 set, for the console to clear before it
  // changes the mode.
  PokeByte(BiosDataSegment, BdaEgaControl, 0x61);
  InstallSignalHandling();
  ResetSignalMarks();  // every vector holds its start-up value: no signal is claimed
  Machine.screen = screen;
  Machine.keys = keys;
}

void PlaceBootCursor(std::uint8_t row, std::uint8_t column) {
  const int rows = Machine.rows;
  const int columns = PeekByte(BiosDataSegment, BdaColumns);
  if (row >= rows) row = static_cast<std::uint8_t>(rows - 1);
  if (column >= columns) column = static_cast<std::uint8_t>(columns - 1);
  PokeWord(BiosDataSegment, BdaCursorPage0, static_cast<std::uint16_t>(row << 8 | column));
  SetCrtCursorLocation(static_cast<std::uint16_t>(row * columns + column));
}

}  // namespace umova::pc
