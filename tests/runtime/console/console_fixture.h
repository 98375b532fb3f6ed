// Console tests on the in-memory machine: a scripted keyboard, a recording screen, cells and
// cursor read straight from video memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/pc/machine.h"
#include "support/machine_screen.h"

namespace umova::console::test {

// Zeroes the console's state and both standard streams (as start-up leaves them), boots a
// fresh machine with `machine`'s front ends and installs the console.
void StartConsole(test_support::TestMachine& machine,
                  const pc::MachineSetup& setup = pc::MachineSetup{});
// The same with any front ends (in a child, the pipe screen shows what reached standard output).
void StartConsoleWith(pc::ScreenFrontEnd* screen, pc::KeyFrontEnd* keys,
                      const pc::MachineSetup& setup = pc::MachineSetup{});

// One line read by the console's line editor into StdInput, as the read statements ask for it
// once the previous line is used up; the line's bytes.
std::string ReadConsoleLine();

// The bytes written to StdOutput as one statement's buffer, flushed through the console.
void WriteConsole(const std::string& bytes);

// Both cursors (the BIOS data area's and the CRT controller's) are at (row, column).
::testing::AssertionResult CursorAt(int row, int column);

class ConsoleTest : public ::testing::Test {
 protected:
  void Start(const pc::MachineSetup& setup = pc::MachineSetup{}) { StartConsole(machine, setup); }
  test_support::TestMachine machine;
};

}  // namespace umova::console::test
