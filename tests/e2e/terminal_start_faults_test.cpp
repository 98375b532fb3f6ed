// A signal while the program is still starting on a terminal (waiting for the terminal to tell
// where its cursor is, before its break handlers are in place): the terminal's settings are
// given back, and the process ends with 255 as at any other moment, not by the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "built_programs.h"
#include "pty_program.h"

namespace umova::e2e {

namespace {

TEST(TerminalStartFaults, ASignalDuringTheCursorQueryGivesTheTerminalBack) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    PtyProgram program;
    ASSERT_TRUE(program.Start(Umova()));
    const termios& before = program.SettingsAtStart();
    // The cursor position request is never answered: the program waits, raw, for the reply.
    ASSERT_TRUE(program.AwaitOutput("\x1b[6n")) << signal;
    kill(program.pid(), signal);
    int status = 0;
    ASSERT_TRUE(program.AwaitEnd(&status)) << signal;
    EXPECT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended it";
    EXPECT_EQ(WEXITSTATUS(status), 255) << "signal " << signal;
    EXPECT_TRUE(SameSettings(before, program.Settings())) << "signal " << signal;
  }
}

}  // namespace

}  // namespace umova::e2e
