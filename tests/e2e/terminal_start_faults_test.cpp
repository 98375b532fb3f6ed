// A signal while the program is still starting on a terminal (waiting for the terminal to tell
// where its cursor is): the terminal's settings are given back before the process ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Umova() {
  const char* path = std::getenv("UMOVA_BIN");
  return path != nullptr && path[0] != '\0' ? path : UMOVA_BIN_PATH;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Reads the terminal's output until `text` has come or a second has passed.
bool AwaitOutput(int master, const std::string& text) {
  std::string seen;
  for (int i = 0; i < 100 && seen.find(text) == std::string::npos; ++i) {
    pollfd readable{master, POLLIN, 0};
    if (poll(&readable, 1, 10) <= 0) continue;
    char chunk[256];
    ssize_t n = read(master, chunk, sizeof chunk);
    if (n > 0) seen.append(chunk, static_cast<std::size_t>(n));
  }
  return seen.find(text) != std::string::npos;
}

TEST(TerminalStartFaults, ASignalDuringTheCursorQueryGivesTheTerminalBack) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    pid_t pid = fork();
    if (pid == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      close(master);
      close(slave);
      std::string path = Umova();
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The cursor position request is never answered: the program waits, raw, for the reply.
    ASSERT_TRUE(AwaitOutput(master, "\x1b[6n")) << signal;
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || WIFEXITED(status)) << signal;
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_TRUE(SameSettings(before, after)) << "signal " << signal;
    close(master);
    close(slave);
  }
}

}  // namespace
