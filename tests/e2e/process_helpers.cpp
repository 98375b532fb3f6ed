/*
 * Runs commands with captured output, and supplies the clock, file and quoting helpers around
 * that. CaptureCommandStatus does the real work, alternating between asking whether the child has
 * ended and emptying its pipe; CaptureCommand and RemoveFolder go through it. Deadlines use the
 * monotonic clock, so setting the system time does not move them.
 */
#include "process_helpers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace umova::e2e {

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

void SleepMs(int ms) {
  // nanosleep wants less than a second in the second field: 1500 ms becomes 1 s and 500000000 ns.
  timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

int CaptureCommandStatus(const std::vector<std::string>& arguments, std::string* output,
                     int timeoutMs) {
  output->clear();
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return -1;
  }
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // A failed exec is seen by the caller as exit code 127; -1 stands for a failed pipe or fork, a
    // timeout or death by a signal.
    _exit(127);
  }
  close(out[1]);
  // Read until the command ends; a server it started may keep the pipe open much longer.
  const long deadline = NowMs() + timeoutMs;
  int status = 0;
  bool ended = false, killed = false;
  while (!ended) {
    // Asked before the pipe is read: once the command has ended, the pass below still collects
    // what it left in the pipe, without waiting for more.
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended && NowMs() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ended = killed = true;
    }
    pollfd readable{out[0], POLLIN, 0};
    while (poll(&readable, 1, ended ? 0 : 5) > 0) {
      char buffer[4096];
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output->append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  return !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CaptureCommand(const std::vector<std::string>& arguments, int timeoutMs) {
  std::string output;
  CaptureCommandStatus(arguments, &output, timeoutMs);
  return output;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string MakeTemporaryFolder(const char* prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/" +
                        prefix + "-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  return mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

void RemoveFolder(const std::string& path) {
  // An empty path is what MakeTemporaryFolder gives on failure; "--" keeps a path with a leading
  // dash from being read as an option.
  if (!path.empty()) CaptureCommand({"rm", "-rf", "--", path});
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace umova::e2e
