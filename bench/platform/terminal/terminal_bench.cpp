// Writing text through StdOutput to the console on a real terminal: a pseudo-terminal whose
// other side a thread reads and throws away. 1 MiB of 60-character lines, each a WriteText and
// an EndLine statement (one ConsoleWrite each), on an 80 x 25 screen that scrolls at every line.
//
// Counters: bytes sent to the terminal per byte of text, and write calls per ConsoleWrite.
// Beside it, the plainest counterpart: the same lines written to the same terminal with one
// write(2) each.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "support/console_lines.h"
#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "platform/terminal/screen_front_end.h"
#include "runtime/console/console.h"
#include "runtime/console/console_state.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "runtime/text/write_statements.h"
#include "support/quiet_front_ends.h"

namespace {

constexpr std::size_t MiB = 1 << 20;
constexpr std::size_t LineBytes = 62;  // 60 characters, CR, LF
constexpr std::size_t Lines = MiB / LineBytes;

// A terminal that shows nothing: a pseudo-terminal drained by a thread.
class DrainedTerminal {
 public:
  DrainedTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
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

void BM_ConsoleLinesToTerminal(benchmark::State& state) {
  static DrainedTerminal terminal;
  static EndedKeys keys;
  ResetStreamsAndConsole();
  TerminalScreen().Reset(terminal.slave(), true);
  MachineSetup setup;  // 80 x 25, as the terminal
  BootMachine(setup, &TerminalScreen(), &keys);
  TerminalScreen().Start(true);
  InstallConsole();
  ClearScreen();
  const Text line = SixtyCharacterLine();
  const std::size_t bytesBefore = TerminalScreen().sink().bytes();
  const std::size_t writesBefore = TerminalScreen().sink().writes();
  for (auto _ : state) {
    for (std::size_t i = 0; i < Lines; ++i) {
      WriteText(StdOutput, line, 0);
      EndLine(StdOutput);  // one ConsoleWrite
    }
  }
  const double text = static_cast<double>(state.iterations()) * static_cast<double>(Lines * LineBytes);
  const double consoleWrites = static_cast<double>(state.iterations()) * static_cast<double>(Lines);
  state.counters["sent_per_text_byte"] =
      static_cast<double>(TerminalScreen().sink().bytes() - bytesBefore) / text;
  state.counters["writes_per_ConsoleWrite"] =
      static_cast<double>(TerminalScreen().sink().writes() - writesBefore) / consoleWrites;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Lines * LineBytes));
  BootMachine(setup, nullptr, nullptr);
}
BENCHMARK(BM_ConsoleLinesToTerminal)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
