/*
 * Runs code or whole programs in a forked child and reports their output and how they ended.
 * RunInChild does the work: it connects two pipes, feeds the input, drains the output and then
 * reaps the child. RunProgram and RunCommand pass it a body that replaces the child with another
 * program through exec; RunCommand also collects standard error in a temporary file.
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace umova::test_support {

namespace {

// One write may take only part of the text, hence the loop; an error, such as a reader that has
// gone, ends it quietly.
void WriteAllTo(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string ReadAllFrom(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

ChildRun RunInChild(const std::function<void()>& body, const std::string& input) {
  int out[2];
  int in[2];
  if (pipe(out) != 0 || pipe(in) != 0) std::abort();
  pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(in[0], 0);
    // The originals must go once they are duplicated: a child that kept in[1] open would never see
    // the end of its own input.
    close(out[0]);
    close(out[1]);
    close(in[0]);
    close(in[1]);
    body();
    // Leaves without the exit handlers and stdio buffers copied from the parent, so a body that
    // prints through stdio has to flush first.
    _exit(0);
  }
  // While the parent held this write end, ReadAllFrom would never reach end of file.
  close(out[1]);
  close(in[0]);
  // The child may end before it has read all its input: a write to its closed pipe must
  // fail, not kill the test.
  struct sigaction ignore{};
  struct sigaction previous{};
  ignore.sa_handler = SIG_IGN;
  // Done after the fork, so the child keeps the previous SIGPIPE handling; an ignored signal would
  // stay ignored across exec.
  sigaction(SIGPIPE, &ignore, &previous);
  WriteAllTo(in[1], input);
  sigaction(SIGPIPE, &previous, nullptr);
  // Tells the child its input is over; this has to come before the read below, or a child reading
  // to the end would wait forever.
  close(in[1]);
  ChildRun run{};
  // Drained before waitpid, since a child blocked on a full pipe could not exit.
  run.output = ReadAllFrom(out[0]);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status);
  run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

ChildRun RunProgram(const std::string& path, const std::string& input) {
  return RunInChild(
      [&path] {
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; 127 is the code shells use for a command not found.
        _exit(127);
      },
      input);
}

CommandRun RunCommand(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& input, const char* outputFile) {
  // The messages go to a file, so that neither pipe can fill while the other is read.
  std::FILE* errors = std::tmpfile();
  if (errors == nullptr) std::abort();
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  CommandRun command;
  command.run = RunInChild(
      [&] {
        dup2(fileno(errors), 2);
        if (outputFile != nullptr) {
          // Opened without O_CREAT or O_TRUNC: the file must already exist, otherwise the child
          // ends with 126.
          int fd = open(outputFile, O_WRONLY);
          if (fd < 0) _exit(126);
          dup2(fd, 1);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
      },
      input);
  // The child's descriptor shares its file offset with this one, which now stands behind the last
  // message.
  std::rewind(errors);
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, errors)) > 0;) {
    command.errors.append(chunk, n);
  }
  std::fclose(errors);
  return command;
}

}  // namespace umova::test_support
