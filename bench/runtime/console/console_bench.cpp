// Writing text through StdOutput to the console, into the in-memory screen model alone:
// 1 MiB of 60-character lines, each a WriteText and an EndLine statement. Beside it, the
// plainest counterpart: the same bytes stored into a text screen's cells by a simple loop.
#include <benchmark/benchmark.h>

#include <cstring>

#include "support/console_lines.h"
#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "runtime/console/console.h"
#include "runtime/console/console_state.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "runtime/text/write_statements.h"
#include "support/quiet_front_ends.h"

namespace umova::console::bench {

using namespace bench_support;
using namespace pc;
using namespace test_support;
using namespace text;

namespace {

constexpr std::size_t MiB = 1 << 20;
constexpr std::size_t LineBytes = 62;  // 60 characters, CR, LF
constexpr std::size_t Lines = MiB / LineBytes;

void BM_ConsoleWriteLines(benchmark::State& state) {
  static QuietScreen screen;
  static EndedKeys keys;
  ResetStreamsAndConsole();
  BootMachine(MachineSetup{}, &screen, &keys);
  InstallConsole();
  const Text line = SixtyCharacterLine();
  for (auto _ : state) {
    for (std::size_t i = 0; i < Lines; ++i) {
      WriteText(StdOutput, line, 0);
      EndLine(StdOutput);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Lines * LineBytes));
}
BENCHMARK(BM_ConsoleWriteLines)->Unit(benchmark::kMillisecond);

// The counterpart: a screen of 80 x 25 cells, each byte stored with its attribute, CR and LF
// moving a cursor, the screen moved up with memmove at the bottom.
void BM_PlainCellLoop(benchmark::State& state) {
  static std::uint8_t cells[25][80][2];
  std::uint8_t bytes[LineBytes];
  for (std::size_t i = 0; i < 60; ++i) bytes[i] = static_cast<std::uint8_t>('!' + i);
  bytes[60] = '\r';
  bytes[61] = '\n';
  for (auto _ : state) {
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < Lines; ++i) {
      for (std::uint8_t b : bytes) {
        if (b == '\r') {
          column = 0;
        } else if (b == '\n') {
          if (++row == 25) {
            row = 24;
            std::memmove(cells[0], cells[1], sizeof cells - sizeof cells[0]);
            std::memset(cells[24], 0, sizeof cells[24]);
          }
        } else {
          cells[row][column][0] = b;
          cells[row][column][1] = 0x07;
          ++column;  // 60-character lines never reach the last column
        }
      }
    }
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Lines * LineBytes));
}
BENCHMARK(BM_PlainCellLoop)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace umova::console::bench

BENCHMARK_MAIN();
