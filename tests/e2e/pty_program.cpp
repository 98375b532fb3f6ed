/*
 * Runs a program as the leader of its own session on a new pseudo-terminal and follows it from the
 * master side. Start opens the terminal, notes its settings and forks; after that, whatever is
 * read goes into two buffers: all_ only grows, while AwaitOutput cuts seen_ behind each match. The
 * waits for an end or a stop fill both through Drain, so text that arrives during them can still
 * be matched later.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace umova::e2e {

namespace {

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

PtyProgram::~PtyProgram() {
  // pid_ is 0 before a start and after AwaitEnd has reaped the program, and -1 after a failed
  // fork; kill would take either as a whole set of processes.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool PtyProgram::Start(const std::string& path, const std::function<void()>& arrange) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return false;
  tcgetattr(slave_, &atStart_);
  // Written before the fork, so the terminal handles these bytes before the program can change any
  // mode.
  if (!typedBeforeStart_.empty()) Type(typedBeforeStart_);
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // has to come before TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
    close(master_);
    close(slave_);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    arrange();
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

bool PtyProgram::AwaitOutput(const std::string& text, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  // The buffer is searched before any read, so text that Drain already took in is found at once.
  while (seen_.find(text) == std::string::npos && NowMs() < deadline) {
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, 10) <= 0) continue;
    char chunk[512];
    ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) break;
    seen_.append(chunk, static_cast<std::size_t>(n));
    all_.append(chunk, static_cast<std::size_t>(n));
  }
  std::size_t at = seen_.find(text);
  if (at == std::string::npos) return false;
  // With "ab12cd" read and "12" awaited, "cd" is left.
  seen_.erase(0, at + text.size());  // the next wait looks at what came after
  return true;
}

void PtyProgram::Type(const std::string& bytes) {
  ssize_t written = write(master_, bytes.data(), bytes.size());
  (void)written;
}

termios PtyProgram::Settings() const {
  termios settings{};
  tcgetattr(slave_, &settings);
  return settings;
}

void PtyProgram::SetSettings(const termios& settings) const {
  tcsetattr(slave_, TCSANOW, &settings);
}

void PtyProgram::HoldOutput() const { tcflow(slave_, TCOOFF); }

void PtyProgram::ReleaseOutput() const { tcflow(slave_, TCOON); }

bool PtyProgram::NonBlocking() const { return (fcntl(slave_, F_GETFL) & O_NONBLOCK) != 0; }

bool PtyProgram::AwaitEnd(int* status, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    // Drained, so that a program that writes on its way out never blocks on a full terminal.
    Drain();
    if (waitpid(pid_, status, WNOHANG) == pid_) {
      Drain();
      pid_ = 0;
      return true;
    }
  }
  return false;
}

int PtyProgram::AwaitExitCode(int timeoutMs) {
  int status = 0;
  if (!AwaitEnd(&status, timeoutMs)) return -1;
  // Death by SIGKILL (9) gives 137, as a shell reports it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void PtyProgram::Pump(int ms) {
  const long deadline = NowMs() + ms;
  // Drains at least once, even when ms is 0.
  do {
    Drain();
  } while (NowMs() < deadline);
}

bool PtyProgram::AwaitStop(int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    Drain();
    int status = 0;
    // Without WUNTRACED, waitpid would not report a child that has merely stopped.
    if (waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(status)) return true;
  }
  return false;
}

void PtyProgram::Drain() {
  pollfd readable{master_, POLLIN, 0};
  // Goes on until 5 ms pass without output. That pause also keeps the loops in AwaitEnd, Pump and
  // AwaitStop from spinning while the program is silent.
  while (poll(&readable, 1, 5) > 0) {
    char chunk[512];
    ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) return;
    all_.append(chunk, static_cast<std::size_t>(n));
    seen_.append(chunk, static_cast<std::size_t>(n));
  }
}

bool SameSettings(const termios& a, const termios& b) {
  // Compared field by field, because a memcmp of the whole structs would also take in any padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace umova::e2e
