// The program in a real xterm and a real kitty on an X server without a screen, typed at with
// real key events: the screen its bytes give, its exit code, and the terminal's settings
// afterwards. xterm is asked for modifyOtherKeys, kitty for its keyboard protocol; either
// way Alt with a key is ignored, Ctrl-C is the break key and keypad Enter is Enter.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "built_programs.h"
#include "process_helpers.h"
#include "pyte_harness.h"
#include "required_terminal.h"
#include "x_terminal.h"

namespace umova::e2e {

void PrintTo(XTerminalSession::Kind kind, std::ostream* os) {
  *os << (kind == XTerminalSession::Kind::Xterm ? "xterm" : "kitty");
}

namespace {

using Kind = XTerminalSession::Kind;

class XTerminalTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    std::string why;
    UMOVA_NEEDS_TERMINAL(XTerminalSession::Installed(GetParam(), &why), why);
    UMOVA_NEEDS_TERMINAL(PyteAvailable(&why), why + ", to read the screen");
  }
  // Starts `command` in the terminal; skips (or fails, where required) when no X server or
  // terminal can be started here.
  void StartIn(XTerminalSession& session, const std::string& command) {
    const bool started = session.Start(command);
    UMOVA_NEEDS_TERMINAL(started, session.why());
  }
  void StartUmova(XTerminalSession& session) {
    StartIn(session, UmovaCommand());
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(session.WaitForOutput("vvedit x")) << session.Output();
  }
  // Ends and checks what every run must show at its end: its exit code and the terminal's
  // settings as they were.
  void ExpectEnd(XTerminalSession& session, int expectedCode) {
    int code = -1;
    ASSERT_TRUE(session.WaitForExit(&code)) << session.ScreenText();
    EXPECT_EQ(code, expectedCode) << session.ScreenText();
    EXPECT_FALSE(session.SettingsBefore().empty());
    EXPECT_EQ(session.SettingsAfter(), session.SettingsBefore());
  }
  // Types a line and `enter` (a key's name), and waits for `shown` to come.
  void TypeLine(XTerminalSession& session, const std::string& line, const std::string& enter,
                const std::string& shown) {
    session.Type(line);
    session.Keys({enter});
    ASSERT_TRUE(session.WaitForOutput(shown)) << session.ScreenText();
  }
  // x and y of the valid run, each ended by `enter`; the result shown.
  void TypeTheValidRun(XTerminalSession& session, const std::string& enter) {
    ASSERT_NO_FATAL_FAILURE(TypeLine(session, "1.5", enter, "vvdit y"));
    ASSERT_NO_FATAL_FAILURE(TypeLine(session, "2", enter, "q=7.64774661"));
  }
  static std::vector<std::string> Top(const std::vector<std::string>& rows, std::size_t count) {
    std::vector<std::string> top = rows;
    top.resize(count);
    return top;
  }
  const std::vector<std::string> kValidRun = {"vvedit x", "1.5", "vvdit y", "2",
                                              "Ymova vukonyjetcja", "q=7.64774661"};
};

TEST_P(XTerminalTest, AValidRun) {
  XTerminalSession session(GetParam());
  ASSERT_NO_FATAL_FAILURE(StartUmova(session));
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(TypeTheValidRun(session, "Return"));
  int column = -1, row = -1;
  EXPECT_EQ(Top(session.ScreenRows(&column, &row), 6), kValidRun);
  EXPECT_EQ(column, 12);  // the cursor waits right behind the number
  EXPECT_EQ(row, 5);
  session.Keys({"Return"});
  ExpectEnd(session, 0);
}

// Esc and the digit typed at once: the line erased, the digit typed.
TEST_P(XTerminalTest, EscThenADigitTypedQuickly) {
  XTerminalSession session(GetParam());
  ASSERT_NO_FATAL_FAILURE(StartUmova(session));
  if (IsSkipped()) return;
  session.Type("12");
  session.Keys({"Escape", "5"}, 1);
  session.Keys({"Return"});
  ASSERT_TRUE(session.WaitForOutput("vvdit y")) << session.ScreenText();
  ASSERT_NO_FATAL_FAILURE(TypeLine(session, "1", "Return", "q=-28.07192792"));
  EXPECT_EQ(Top(session.ScreenRows(), 6),
            (std::vector<std::string>{"vvedit x", "5", "vvdit y", "1", "Ymova ne vukonyjetcja",
                                      "q=-28.07192792"}));
  session.Keys({"Return"});
  ExpectEnd(session, 0);
}

// Alt with a key has no character code on a PC: it types nothing and erases nothing; nor do
// Alt with a letter and Ctrl with a digit. Ctrl-A erases the line.
TEST_P(XTerminalTest, AltCombinationsAreIgnoredAndCtrlAErases) {
  XTerminalSession session(GetParam());
  ASSERT_NO_FATAL_FAILURE(StartUmova(session));
  if (IsSkipped()) return;
  session.Type("99");
  session.Keys({"ctrl+a"});
  session.Type("1");
  session.Keys({"alt+5", "alt+x", "ctrl+1", "alt+BackSpace"});
  ASSERT_NO_FATAL_FAILURE(TypeLine(session, ".5", "Return", "vvdit y"));
  ASSERT_NO_FATAL_FAILURE(TypeLine(session, "2", "Return", "q=7.64774661"));
  EXPECT_EQ(Top(session.ScreenRows(), 6), kValidRun);
  session.Keys({"Return"});
  ExpectEnd(session, 0);
}

TEST_P(XTerminalTest, CtrlCIsTheBreakKey) {
  XTerminalSession session(GetParam());
  ASSERT_NO_FATAL_FAILURE(StartUmova(session));
  if (IsSkipped()) return;
  session.Type("1.5");
  session.Keys({"ctrl+c"});
  ExpectEnd(session, 255);
  EXPECT_EQ(Top(session.ScreenRows(), 2), (std::vector<std::string>{"vvedit x", "1.5^C"}));
}

// Typed while the shell still runs `sleep`, before the program has taken the terminal: each
// Enter is an Enter all the same.
TEST_P(XTerminalTest, TypeAheadDuringASleep) {
  XTerminalSession session(GetParam());
  StartIn(session, "sleep 1; " + UmovaCommand());
  if (HasFatalFailure() || IsSkipped()) return;
  session.Type("1.5");
  session.Keys({"Return"});
  session.Type("2");
  session.Keys({"Return", "Return"});
  ExpectEnd(session, 0);
  EXPECT_EQ(Top(session.ScreenRows(), 6), kValidRun);
}

TEST_P(XTerminalTest, KeypadEnterIsEnter) {
  XTerminalSession session(GetParam());
  ASSERT_NO_FATAL_FAILURE(StartUmova(session));
  if (IsSkipped()) return;
  ASSERT_NO_FATAL_FAILURE(TypeTheValidRun(session, "KP_Enter"));
  session.Keys({"KP_Enter"});
  ExpectEnd(session, 0);
  EXPECT_EQ(Top(session.ScreenRows(), 6), kValidRun);
}

INSTANTIATE_TEST_SUITE_P(RealTerminals, XTerminalTest, ::testing::Values(Kind::Xterm, Kind::Kitty),
                         [](const auto& test) {
                           return std::string(test.param == Kind::Xterm ? "Xterm" : "Kitty");
                         });

}  // namespace

}  // namespace umova::e2e
