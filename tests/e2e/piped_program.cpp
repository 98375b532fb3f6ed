/*
 * Starts a program on two fresh pipes, hands the far ends to the test and then follows the child
 * by polling against a deadline. A test calls StartPiped first, may read any number of times with
 * AwaitText, and calls AwaitEnd once, since that reaps the child. Closing the two descriptors is
 * left to the caller.
 */
#include "piped_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace umova::e2e {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

PipedProgram StartPiped(const std::string& path, const std::function<void()>& arrange) {
  int in[2];
  int out[2];
  // Close-on-exec, so that the program holds only the ends it is given.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
  pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    // The copies dup2 makes lack close-on-exec, so descriptors 0 and 1 survive the exec.
    dup2(in[0], 0);
    dup2(out[1], 1);
    arrange();
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  // With this write end still open here, reading the output would never reach end of file.
  close(out[1]);
  return PipedProgram{pid, in[1], out[0]};
}

bool AwaitText(int fd, const std::string& text, std::string* seen) {
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (seen->find(text) == std::string::npos) {
    if (Clock::now() > deadline) return false;
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, 50) <= 0) continue;
    char chunk[256];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    seen->append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

int AwaitEnd(pid_t pid) {
  auto deadline = Clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return HungCode;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Exit code 3 gives 3; death by SIGKILL (9) gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace umova::e2e
