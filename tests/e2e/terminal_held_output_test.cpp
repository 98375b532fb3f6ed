// The terminal's output suspended (XOFF: a Ctrl-S where the tty has ixon, or another program's
// tcflow): the program's next write waits for as long as it stays so. A break signal must end
// the run all the same, with 255 and the terminal's settings back, although what gives the
// terminal back cannot be written either; and a stop still stops it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "built_programs.h"
#include "pty_program.h"
#include "support/vt_model.h"

namespace umova::e2e {

using terminal::test::VtModel;

namespace {

// Waits until `pid` is inside a write call, as far as the system tells (false when it was not
// seen there within two seconds; true at once where the system cannot tell).
bool AwaitWrite(pid_t pid) {
  const std::string inWrite = std::to_string(SYS_write) + " ";
  for (int i = 0; i < 200; ++i) {
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    std::string now;
    if (!std::getline(syscall, now)) return true;
    if (now.rfind(inWrite, 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The dialogue up to a typed "1", and then ".5" typed while the terminal holds the output:
// the program waits in the write of its echo, the cursor in the middle of a row.
void HoldTheEcho(PtyProgram& program, const std::string& term, const std::string& what) {
  if (term != "dumb") {
    ASSERT_TRUE(program.AwaitOutput("\x1b[6n")) << what;
    program.Type("\x1b[1;1R");
  }
  ASSERT_TRUE(program.AwaitOutput("vvedit x")) << what;
  program.Type("1");
  ASSERT_TRUE(program.AwaitOutput("1")) << what;
  program.HoldOutput();
  program.Type(".5");
  EXPECT_TRUE(AwaitWrite(program.pid())) << what << ": the echo was not held";
}

TEST(TerminalHeldOutput, ABreakWhileTheTerminalHoldsTheOutputEndsWith255) {
  for (const char* term : {"xterm", "dumb"}) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
      const std::string what = std::string("TERM=") + term + ", signal " + std::to_string(signal);
      PtyProgram program;
      ASSERT_TRUE(program.Start(Umova(), [term] { setenv("TERM", term, 1); })) << what;
      const termios& before = program.SettingsAtStart();
      HoldTheEcho(program, term, what);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_EQ(kill(program.pid(), signal), 0);
      EXPECT_EQ(program.AwaitExitCode(), 255) << what << " (-1: it never ended)";
      EXPECT_TRUE(SameSettings(program.Settings(), before)) << what;
      EXPECT_FALSE(program.NonBlocking()) << what;
    }
  }
}

// A stop while the output is held stops the program, its settings given back; released and
// continued, it draws the screen where it stands, nothing scrolled by the stop that could
// not be written, and the dialogue ends as usual. A terminal of four rows, so that the stop
// would have made room below the cursor for the shell.
TEST(TerminalHeldOutput, AStopWhileTheTerminalHoldsTheOutputStillStops) {
  PtyProgram program;
  program.SetSize(80, 4);
  ASSERT_TRUE(program.Start(Umova(), [] { setenv("TERM", "xterm", 1); }));
  const termios& before = program.SettingsAtStart();
  HoldTheEcho(program, "xterm", "stop");
  if (HasFatalFailure()) return;
  ASSERT_EQ(kill(program.pid(), SIGTSTP), 0);
  ASSERT_TRUE(program.AwaitStop()) << "never stopped";
  EXPECT_TRUE(SameSettings(program.Settings(), before));
  EXPECT_FALSE(program.NonBlocking());
  program.ReleaseOutput();
  ASSERT_EQ(kill(program.pid(), SIGCONT), 0);
  // The keyboard's modes sent again, then the screen drawn anew.
  ASSERT_TRUE(program.AwaitOutput("\x1b[?2004h")) << "no continue";
  program.Pump(100);
  VtModel vt(80, 4);
  vt.Feed(program.Output());
  EXPECT_EQ(vt.Rows(4), (std::vector<std::string>{"vvedit x", "1.5", "", ""}));
  program.Type("\r2\r");
  ASSERT_TRUE(program.AwaitOutput("q=7.64774661"));
  program.Type("\r");
  EXPECT_EQ(program.AwaitExitCode(), 0);
  EXPECT_TRUE(SameSettings(program.Settings(), before));
  VtModel end(80, 4);
  end.Feed(program.Output());
  // The shell's prompt on a row of its own below the result.
  EXPECT_EQ(end.Rows(4), (std::vector<std::string>{"2", "Ymova vukonyjetcja", "q=7.64774661", ""}));
  EXPECT_TRUE(end.ModesUsable());
  EXPECT_EQ(end.Faults(), "");
}

}  // namespace

}  // namespace umova::e2e
