// The whole program as a script runs it: start to exit through pipes, start to the first
// prompt, and the part of start-up that measures the console's delay loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/pc/machine.h"
#include "runtime/console/console.h"
#include "runtime/system/start_up.h"

namespace {

struct Spawned {
  pid_t pid;
  int input;   // the program's standard input
  int output;  // the program's standard output
};

Spawned Spawn() {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execl(UMOVA_BIN, UMOVA_BIN, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  return Spawned{pid, in[1], out[0]};
}

void Feed(int fd, const char* text) {
  if (write(fd, text, std::strlen(text)) < 0) std::abort();
}

// Reads until `text` has arrived (or the output ends).
void AwaitText(int fd, const std::string& text) {
  std::string seen;
  char chunk[256];
  while (seen.find(text) == std::string::npos) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return;
    seen.append(chunk, static_cast<std::size_t>(n));
  }
}

int Finish(const Spawned& child) {
  close(child.input);
  char chunk[256];
  while (read(child.output, chunk, sizeof chunk) > 0) {
  }
  close(child.output);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return status;
}

void BM_WholeRunThroughPipes(benchmark::State& state) {
  for (auto _ : state) {
    Spawned child = Spawn();
    Feed(child.input, "1.5\n2\n\n");
    int status = Finish(child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("run failed");
  }
}

void BM_StartToFirstPrompt(benchmark::State& state) {
  for (auto _ : state) {
    Spawned child = Spawn();
    AwaitText(child.output, "vvedit x\r\n");
    state.PauseTiming();
    Finish(child);  // the input ends: the program stops as at a break
    state.ResumeTiming();
  }
}

// Start-up and the console's installation in this process, on an in-memory machine: almost
// all of it is the delay loop's measurement, which waits for the timer tick to change and then
// counts passes until it changes again.
void BM_StartUpAndInstallConsole(benchmark::State& state) {
  for (auto _ : state) {
    BootMachine(MachineSetup{}, nullptr, nullptr);
    StartUp();
    InstallConsole();
  }
}

}  // namespace

BENCHMARK(BM_WholeRunThroughPipes)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToFirstPrompt)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartUpAndInstallConsole)->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
