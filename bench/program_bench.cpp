// The whole program as a script runs it: start to exit through pipes, start to the first
// prompt, and the part of start-up that measures the console's delay loop. Beside the wall
// time of each child run stands the processor time the child used (its own rusage).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/pc/machine.h"
#include "runtime/console/console.h"
#include "runtime/system/start_up.h"

namespace umova::bench {

using namespace console;
using namespace pc;
using namespace system;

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

struct Ended {
  int status;
  double cpuMs;  // user and system time of the child
};

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

Ended Finish(const Spawned& child) {
  close(child.input);
  char chunk[256];
  while (read(child.output, chunk, sizeof chunk) > 0) {
  }
  close(child.output);
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  return Ended{status, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime)};
}

// The child's processor time per run, in milliseconds, beside the benchmark's wall time.
void ReportChildCpu(benchmark::State& state, double totalMs) {
  state.counters["child_cpu_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

void BM_WholeRunThroughPipes(benchmark::State& state) {
  double cpuMs = 0;
  for (auto _ : state) {
    Spawned child = Spawn();
    Feed(child.input, "1.5\n2\n\n");
    Ended end = Finish(child);
    cpuMs += end.cpuMs;
    if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) state.SkipWithError("run failed");
  }
  ReportChildCpu(state, cpuMs);
}

void BM_StartToFirstPrompt(benchmark::State& state) {
  double cpuMs = 0;
  for (auto _ : state) {
    Spawned child = Spawn();
    AwaitText(child.output, "vvedit x\r\n");
    state.PauseTiming();
    cpuMs += Finish(child).cpuMs;  // the input ends: the program stops as at a break
    state.ResumeTiming();
  }
  ReportChildCpu(state, cpuMs);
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

}  // namespace umova::bench

BENCHMARK_MAIN();
