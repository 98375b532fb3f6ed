// The line editor and the read statements on arbitrary key streams, on small screens that
// wrap and scroll often: nothing crashes, the stream's buffer invariants hold (bufferPos <=
// bufferEnd <= 128, a line of at most 126 characters plus its CR LF), and the cursor stays
// inside the window.
//
// The screen is 7 columns by 3 rows, so lines wrap and the screen scrolls all the time. It is
// booted and the console installed once (installing measures the delay loop against the
// timer tick, which takes up to two ticks); each input then starts on a cleared screen with a
// freshly opened input stream, so inputs do not depend on each other.
//
// Input: keys. E0h takes the next byte as the scan code of a key without a character code;
// any other byte is the key of that code.
// The stream always ends with an Enter, a 0 and an Enter, so every read finishes without
// waiting; Ctrl-Break is never typed, since it ends the program.
#include <signal.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/pc/pc.h"
#include "runtime/console/console.h"
#include "runtime/system/start_up.h"
#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/text_stream.h"
#include "support/machine_screen.h"

namespace umova::fuzz {

using namespace console;
using namespace pc;
using namespace system;
using namespace test_support;
using namespace text;

namespace {

#define Require(condition)                                            \
  do {                                                                \
    if (!(condition)) {                                               \
      std::fprintf(stderr, "line editor invariant broken: %s\n", #condition); \
      std::abort();                                                   \
    }                                                                 \
  } while (false)

// Booting the machine installs the program's own signal handling; the fuzzer's handlers must
// stay in place so that a crash is reported as one.
constexpr int kFuzzerSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGINT, SIGTERM};
struct sigaction fuzzerHandlers[sizeof kFuzzerSignals / sizeof kFuzzerSignals[0]];

void KeepFuzzerHandlers() {
  static bool saved = false;
  for (std::size_t i = 0; i < sizeof kFuzzerSignals / sizeof kFuzzerSignals[0]; ++i) {
    if (!saved) sigaction(kFuzzerSignals[i], nullptr, &fuzzerHandlers[i]);
    sigaction(kFuzzerSignals[i], &fuzzerHandlers[i], nullptr);
  }
  saved = true;
}

void ScriptKeys(ScriptedKeys& keys, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xE0 && i + 1 < size) {
      auto scan = static_cast<std::uint16_t>(data[++i] << 8);
      if (scan != 0) keys.Key(scan);
    } else if (data[i] != 0) {
      keys.Key(data[i]);
    } else {
      keys.Key(0x0300);  // a NUL key: no character code, scan code 03h
    }
  }
  keys.Type("\r0\r");
}

constexpr std::uint8_t kColumns = 7;
constexpr int kRows = 3;

void CheckInvariants() {
  Require(StdInput.bufferPos <= StdInput.bufferEnd);
  Require(StdInput.bufferEnd <= StreamBufferSize);
  if (StdInput.bufferEnd > 0) {
    Require(StdInput.bufferEnd >= 2);
    Require(StdInput.buffer[StdInput.bufferEnd - 2] == 0x0D);
    Require(StdInput.buffer[StdInput.bufferEnd - 1] == 0x0A);
  }
  BiosCursor bios = BiosDataCursor();
  BiosCursor crt = CrtCursor();
  Require(bios.row < kRows && bios.column < kColumns);
  Require(crt.row < kRows && crt.column < kColumns);
}

TestMachine& InstalledMachine() {
  static TestMachine machine;
  static bool installed = false;
  if (!installed) {
    MachineSetup setup;
    setup.columns = kColumns;
    setup.rows = kRows;
    KeepFuzzerHandlers();
    machine.Boot(setup);
    KeepFuzzerHandlers();
    StartUp();
    InstallConsole();
    installed = true;
  }
  return machine;
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return -1;
  TestMachine& machine = InstalledMachine();
  machine.keys = ScriptedKeys{};
  machine.screen = RecordingScreen{};  // what it recorded of earlier inputs is not needed
  ScriptKeys(machine.keys, data, size);
  ClearScreen();
  AttachConsole(StdInput);
  OpenForInput(StdInput);
  CheckInvariants();
  // Every read takes at least one line, so the reads are bounded by the Enters typed; the
  // last read ends with the keyboard buffer empty, ready for the next input.
  std::uint16_t keyWord = 0;
  for (int read = 0; read <= static_cast<int>(size) + 1; ++read) {
    ReadReal(StdInput);
    TakeIoStatus();  // an invalid number only makes the statement refuse; go on reading
    SkipLine(StdInput);
    CheckInvariants();
    if (StdInput.bufferPos == StdInput.bufferEnd && !BiosKeyWaiting(&keyWord)) break;
  }
  return 0;
}

}  // namespace umova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return umova::fuzz::TestOneInput(data, size);
}
