// Booting our PC: what kind of screen it has and which front ends stand behind it.
#pragma once

#include <cstdint>

#include "platform/front_end.h"

struct MachineSetup {
  std::uint8_t videoMode = 3;       // the mode the machine is in when the program starts
  std::uint8_t columns = 80;
  int rows = 25;
  bool adapterReportsRows = true;   // an EGA or VGA answers the font query with rows - 1
  std::uint8_t attribute = 0x07;    // of every cell at start
  std::uint8_t cursorRow = 0;
  std::uint8_t cursorColumn = 0;
};

// Resets all machine state to `setup` and puts the given front ends behind it (not owned;
// they must outlive the run). Tests boot in-memory machines this way.
void BootMachine(const MachineSetup& setup, ScreenFrontEnd* screen, KeyFrontEnd* keys);

// The program's own boot: a terminal front end for whichever of standard input and output is
// a terminal, the pipe front end for the other.
void BootMachineOnStandardHandles();
