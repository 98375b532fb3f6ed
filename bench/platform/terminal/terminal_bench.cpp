// Writing text through StdOutput to the console on a real terminal: a pseudo-terminal whose
// other side a thread reads and throws away, on an 80 x 25 screen, its output processing off as
// the program has it on the terminal it reads the keys from.
//
//   - 1 MiB of 60-character lines, each a WriteText and an EndLine statement (one ConsoleWrite
//     each), the screen scrolling at every line: in the terminal's own colours and in white on
//     blue (the whole screen in that attribute);
//   - lines inserted at the top (InsertLine, then the line written on the new top row), which
//     moves the rest of the screen down, in the same two attributes.
//
// Each in a terminal that erases and scrolls in the current background colour (as xterm, rxvt
// and the Linux console do), and the coloured ones also in one that fills with its default
// colour (bce 0), where every blank cell in colour must be sent.
//
// Counters: bytes sent to the terminal per byte of text, and write calls per ConsoleWrite.
// Beside them, the plainest counterpart: the same lines written to the same terminal with one
// write(2) each.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "support/console_lines.h"
#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "platform/terminal/screen_front_end.h"
#include "runtime/console/console.h"
#include "runtime/console/console_extras.h"
#include "runtime/console/console_state.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "runtime/text/write_statements.h"
#include "support/quiet_front_ends.h"

namespace umova::terminal::bench {

using namespace bench_support;
using namespace console;
using namespace pc;
using namespace test_support;
using namespace text;

namespace {

constexpr std::size_t MiB = 1 << 20;
constexpr std::size_t LineBytes = 62;  // 60 characters, CR, LF
constexpr std::size_t Lines = MiB / LineBytes;

// A terminal that shows nothing: a pseudo-terminal drained by a thread, in raw mode.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    drain_ = std::thread([this] {
      char buffer[65536];
      pollfd readable{master_, POLLIN, 0};
      while (!stop_) {
        if (poll(&readable, 1, 50) <= 0) continue;
        if (read(master_, buffer, sizeof buffer) <= 0) break;
      }
    });
  }
  ~DrainedTerminal() {
    stop_ = true;
    if (drain_.joinable()) drain_.join();
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

// Lines that differ from each other, so that no row of the screen looks like another and a
// moved row can only be shown by moving it (or by sending it again).
constexpr std::size_t DistinctLines = 97;
struct VariedLines {
  Text lines[DistinctLines];
  VariedLines() {
    const Text base = SixtyCharacterLine();
    for (std::size_t i = 0; i < DistinctLines; ++i) {
      lines[i] = base;
      for (std::size_t k = 0; k < 60; ++k) {
        lines[i].chars[k] = static_cast<std::uint8_t>('!' + (k + i) % 94);
      }
    }
  }
  const Text& operator[](std::size_t i) const { return lines[i % DistinctLines]; }
};

// The attribute of a benchmark: the terminal's own colours, or white on blue.
constexpr std::int64_t OwnColours = 0x07;
constexpr std::int64_t WhiteOnBlue = 0x1F;

// A fresh program on the drained terminal, the screen cleared in `attribute`.
void StartConsoleOnTerminal(const DrainedTerminal& terminal, std::uint8_t attribute,
                            bool backgroundErase) {
  static EndedKeys keys;
  ResetStreamsAndConsole();
  TerminalScreen().Reset(terminal.slave(), true, backgroundErase);
  MachineSetup setup;  // 80 x 25, as the terminal
  BootMachine(setup, &TerminalScreen(), &keys);
  TerminalScreen().Start(true);
  InstallConsole();
  SetTextColour(attribute & 0x0F);
  SetTextBackground(static_cast<std::uint8_t>(attribute >> 4));
  ClearScreen();
}

// What went to the terminal while `run` wrote `textBytes` in `consoleWrites` ConsoleWrites.
template <typename Run>
void MeasureSent(benchmark::State& state, std::size_t textBytes, std::size_t consoleWrites,
                 Run run) {
  const std::size_t bytesBefore = TerminalScreen().sink().bytes();
  const std::size_t writesBefore = TerminalScreen().sink().writes();
  for (auto _ : state) run();
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["sent_per_text_byte"] =
      static_cast<double>(TerminalScreen().sink().bytes() - bytesBefore) /
      (iterations * static_cast<double>(textBytes));
  state.counters["writes_per_ConsoleWrite"] =
      static_cast<double>(TerminalScreen().sink().writes() - writesBefore) /
      (iterations * static_cast<double>(consoleWrites));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(textBytes));
  BootMachine(MachineSetup{}, nullptr, nullptr);
}

void BM_ConsoleLinesToTerminal(benchmark::State& state) {
  static DrainedTerminal terminal;
  StartConsoleOnTerminal(terminal, static_cast<std::uint8_t>(state.range(0)), state.range(1) != 0);
  static const VariedLines lines;
  MeasureSent(state, Lines * LineBytes, Lines, [] {
    for (std::size_t i = 0; i < Lines; ++i) {
      WriteText(StdOutput, lines[i], 0);
      EndLine(StdOutput);  // one ConsoleWrite
    }
  });
}
BENCHMARK(BM_ConsoleLinesToTerminal)
    ->ArgNames({"attribute", "bce"})
    ->Args({OwnColours, 1})
    ->Args({WhiteOnBlue, 1})
    ->Args({WhiteOnBlue, 0})
    ->Unit(benchmark::kMillisecond);

// 4096 lines inserted at the top, each followed by its 60 characters.
void BM_InsertedLinesToTerminal(benchmark::State& state) {
  static DrainedTerminal terminal;
  constexpr std::size_t Inserted = 4096;
  constexpr std::size_t InsertedBytes = 60;
  StartConsoleOnTerminal(terminal, static_cast<std::uint8_t>(state.range(0)), state.range(1) != 0);
  static const VariedLines lines;
  MeasureSent(state, Inserted * InsertedBytes, Inserted, [] {
    for (std::size_t i = 0; i < Inserted; ++i) {
      GotoXY(1, 1);
      InsertLine();
      WriteText(StdOutput, lines[i], 0);
      EndWrite(StdOutput);  // one ConsoleWrite
    }
  });
}
BENCHMARK(BM_InsertedLinesToTerminal)
    ->ArgNames({"attribute", "bce"})
    ->Args({OwnColours, 1})
    ->Args({WhiteOnBlue, 1})
    ->Args({WhiteOnBlue, 0})
    ->Unit(benchmark::kMillisecond);

// The counterpart: the lines written straight to the terminal, one write(2) each.
void BM_PlainWritesToTerminal(benchmark::State& state) {
  static DrainedTerminal terminal;
  char bytes[LineBytes];
  for (std::size_t i = 0; i < 60; ++i) bytes[i] = static_cast<char>('!' + i);
  bytes[60] = '\r';
  bytes[61] = '\n';
  std::size_t sent = 0, writes = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < Lines; ++i) {
      ssize_t n = write(terminal.slave(), bytes, sizeof bytes);
      sent += n > 0 ? static_cast<std::size_t>(n) : 0;
      ++writes;
    }
  }
  const double text = static_cast<double>(state.iterations()) * static_cast<double>(Lines * LineBytes);
  state.counters["sent_per_text_byte"] = static_cast<double>(sent) / text;
  state.counters["writes_per_line"] = static_cast<double>(writes) /
                                      (static_cast<double>(state.iterations()) * static_cast<double>(Lines));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Lines * LineBytes));
}
BENCHMARK(BM_PlainWritesToTerminal)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace umova::terminal::bench

BENCHMARK_MAIN();
