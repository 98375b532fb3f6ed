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
  std::uint8_t row = setup.cursorRow < rows ? setup.cursorRow : static_cast<std::uint8_t>(rows - 1);
  std::uint8_t column = setup.cursorColumn < columns ? setup.cursorColumn
                                                     : static_cast<std::uint8_t>(columns - 1);
  PokeWord(BiosDataSegment, BdaCursorPage0, static_cast<std::uint16_t>(row << 8 | column));
  SetCrtCursorLocation(static_cast<std::uint16_t>(row * columns + column));
  // The control byte as an adapter leaves it: bit 0 set, for the console to clear before it
  // changes the mode.
  PokeByte(BiosDataSegment, BdaEgaControl, 0x61);
  InstallSignalHandling();
  ResetSignalMarks();  // every vector holds its start-up value: no signal is claimed
  Machine.screen = screen;
  Machine.keys = keys;
}

}  // namespace umova::pc
