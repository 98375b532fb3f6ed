// The run-time error's report line, which goes straight to standard output, on a terminal
// whose tty turns CR into LF (stty ocrnl): its line end is the screen's, with no empty line
// after it, whether the screen is drawn or is the plain transcript of a terminal that cannot
// move its cursor (TERM=dumb), and whether the keys come from a pipe (the tty's output
// processing stays on) or from the terminal (raw mode turns it off).
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "built_programs.h"
#include "pty_program.h"
#include "support/vt_model.h"

namespace umova::e2e {

using terminal::test::VtModel;
using terminal::test::VtOptions;

namespace {

// `printf 'abc\n' | umova` (or "abc" typed) on a tty with ocrnl: run-time error 106, whose
// report stands on the third row, and the shell's prompt on the row below it.
TEST(TerminalReportLine, TheReportLineEndsAsTheTerminalsLinesDo) {
  for (const char* term : {"xterm", "dumb"}) {
    for (bool piped : {true, false}) {
      const std::string what =
          std::string("TERM=") + term + (piped ? ", keys from a pipe" : ", keys typed");
      PtyProgram program;
      program.SetSize(80, 25);
      ASSERT_TRUE(program.Start(Umova(), [term, piped] {
        setenv("TERM", term, 1);
        termios settings{};
        tcgetattr(STDOUT_FILENO, &settings);
        settings.c_oflag |= OPOST | ONLCR | OCRNL;
        tcsetattr(STDOUT_FILENO, TCSANOW, &settings);
        if (!piped) return;
        int keys[2];
        if (pipe(keys) != 0 || write(keys[1], "abc\n", 4) != 4) _exit(126);
        close(keys[1]);
        dup2(keys[0], STDIN_FILENO);
        close(keys[0]);
      })) << what;
      if (!piped) {
        if (std::string(term) != "dumb") {
          ASSERT_TRUE(program.AwaitOutput("\x1b[6n")) << what;
          program.Type("\x1b[1;1R");
        }
        ASSERT_TRUE(program.AwaitOutput("vvedit x")) << what;
        program.Type("abc\r");
      }
      EXPECT_EQ(program.AwaitExitCode(), 106) << what;
      // What arrives from the tty is what the terminal shows: its processing is done.
      VtOptions arrived;
      arrived.onlcr = arrived.ocrnl = false;
      VtModel vt(80, 25, arrived);
      vt.Feed(program.Output());
      EXPECT_EQ(vt.RowText(0), "vvedit x") << what;
      EXPECT_EQ(vt.RowText(1), "abc") << what;
      EXPECT_EQ(vt.RowText(2).substr(0, 21), "Runtime error 106 at ") << what;
      EXPECT_EQ(vt.CursorRow(), 3) << what;
      EXPECT_EQ(vt.CursorColumn(), 0) << what;
      EXPECT_EQ(vt.Faults(), "") << what;
    }
  }
}

}  // namespace

}  // namespace umova::e2e
