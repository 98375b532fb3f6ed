// Running a program with its standard input and output on pipes the test holds, for tests
// that must act while it runs: send it a signal, read part of its output, leave.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace umova::e2e {

struct PipedProgram {
  pid_t pid;
  int in;   // the write end of its standard input
  int out;  // the read end of its standard output
};

// Starts `path` with no arguments; `arrange` runs in the child after its standard handles are
// set and before the exec (it may replace them, or set signal dispositions and limits).
PipedProgram StartPiped(const std::string& path, const std::function<void()>& arrange = [] {});

// Reads `fd` into *seen until `text` has come (true), the pipe ends or ten seconds have passed.
bool AwaitText(int fd, const std::string& text, std::string* seen);

// Waits up to ten seconds for the program's end: its exit code, minus the signal that ended
// it, or HungCode after it was killed for not ending.
inline constexpr int HungCode = 1000;
int AwaitEnd(pid_t pid);

}  // namespace umova::e2e
