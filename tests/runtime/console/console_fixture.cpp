/*
 * Puts the console into a known state for a test and drives its two standard streams directly.
 * StartConsoleWith has to run first, because it installs the stream functions that ReadConsoleLine
 * and WriteConsole call. The state is global, so each start wipes what an earlier test left
 * behind.
 */
#include "console_fixture.h"

#include <cstring>

#include "runtime/console/console.h"
#include "runtime/console/console_state.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text_stream.h"

namespace umova::console::test {

using namespace pc;
using namespace test_support;
using namespace text;

void StartConsoleWith(ScreenFrontEnd* screen, KeyFrontEnd* keys, const MachineSetup& setup) {
  Console = ConsoleState{};
  std::memset(&StdInput, 0, sizeof StdInput);
  std::memset(&StdOutput, 0, sizeof StdOutput);
  TakeIoStatus();
  // The console takes its window and attribute from the machine, so the machine must be booted
  // before InstallConsole runs.
  BootMachine(setup, screen, keys);
  InstallConsole();
}

void StartConsole(TestMachine& machine, const MachineSetup& setup) {
  StartConsoleWith(&machine.screen, &machine.keys, setup);
}

std::string ReadConsoleLine() {
  // Marks the buffer as used up, the state in which a read statement would ask for the next line.
  StdInput.bufferPos = StdInput.bufferEnd;
  StdInput.transferFn(StdInput);
  return std::string(reinterpret_cast<const char*>(StdInput.buffer), StdInput.bufferEnd);
}

void WriteConsole(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t take = bytes.size() - done < StreamBufferSize ? bytes.size() - done
                                                              : StreamBufferSize;
    std::memcpy(StdOutput.buffer + StdOutput.bufferPos, bytes.data() + done, take);
    // The position is set to this piece's length alone, so every round counts on the buffer being
    // empty when it begins. Text longer than StreamBufferSize goes out in several flushes.
    StdOutput.bufferPos = static_cast<std::uint16_t>(take);
    done += take;
    StdOutput.flushFn(StdOutput);
  }
}

::testing::AssertionResult CursorAt(int row, int column) {
  BiosCursor bios = BiosDataCursor();
  BiosCursor crt = CrtCursor();
  if (bios.row == row && bios.column == column && crt.row == row && crt.column == column) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "BIOS cursor (" << int{bios.row} << "," << int{bios.column} << "), CRT cursor ("
         << int{crt.row} << "," << int{crt.column} << "), expected (" << row << "," << column
         << ")";
}

}  // namespace umova::console::test
