// The program where /proc is not mounted (a minimal container, a chroot, a sandbox): the run
// goes as anywhere else. The test makes such a place for the program's run: a mount namespace
// of its own with an empty file system over /proc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "built_programs.h"
#include "support/child_run.h"

namespace umova::e2e {

using namespace test_support;

namespace {

constexpr int CannotHideProc = 77;

[[noreturn]] void CannotHide(const char* step) {
  std::string reason = std::string(step) + ": " + std::strerror(errno);
  ssize_t written = write(STDOUT_FILENO, reason.data(), reason.size());
  (void)written;
  _exit(CannotHideProc);
}

bool WriteTo(const char* path, const std::string& text) {
  int fd = open(path, O_WRONLY);
  if (fd < 0) return false;
  bool done = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return done;
}

// A mount namespace of this process's own (in a user namespace of its own where the process
// may not make one otherwise), its /proc covered by an empty tmpfs.
void HideProc() {
  uid_t uid = getuid();
  gid_t gid = getgid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) CannotHide("unshare");
    // Written while /proc is still there: the user keeps its identity inside.
    WriteTo("/proc/self/setgroups", "deny");
    if (!WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      CannotHide("mapping the user");
    }
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) CannotHide("mount private");
  if (mount("none", "/proc", "tmpfs", 0, nullptr) != 0) CannotHide("mount over /proc");
  if (access("/proc/self/maps", F_OK) == 0) CannotHide("/proc is still there");
}

TEST(NoProc, TheDialogueRunsAsAnywhere) {
  std::string program = Umova();
  ChildRun run = RunInChild(
      [&program] {
        HideProc();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      },
      "1.5\n2\n\n");
  if (run.exited && run.exitCode == CannotHideProc) {
    GTEST_SKIP() << "no place without /proc can be made here (" << run.output << ")";
  }
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\n");
}

}  // namespace

}  // namespace umova::e2e
