// Runs a piece of the program in a forked child, as a real program end would see it: what it
// wrote to standard output and how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace umova::test_support {

struct ChildRun {
  bool exited;        // ended through exit (not by a signal)
  int exitCode;       // when exited
  int signal;         // when killed by a signal
  std::string output; // everything written to file descriptor 1
};

// Forks, points the child's standard output at a pipe (and its standard input at `input`, fed
// through another pipe), runs `body` in the child and, should it return, exits with 0.
ChildRun RunInChild(const std::function<void()>& body, const std::string& input = "");

// Runs the program at `path`, with no arguments, its standard input fed from `input` through
// a pipe and its standard output captured through another.
ChildRun RunProgram(const std::string& path, const std::string& input);

// What a command wrote apart on its standard output and its standard error, and how it ended.
struct CommandRun {
  ChildRun run;        // run.output is standard output
  std::string errors;  // everything written to file descriptor 2
};

// Runs the program at `path` with `arguments`, its standard input fed from `input` through a
// pipe. Its standard output goes to `outputFile` where one is named (run.output is then
// empty), else it is captured through another pipe.
CommandRun RunCommand(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& input = "", const char* outputFile = nullptr);

}  // namespace umova::test_support
