// The programs in a real terminal: what the user sees and types, how they end, and the
// terminal's settings afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "built_programs.h"
#include "terminal_run_end.h"
#include "tmux_test.h"

namespace umova::e2e {

namespace {

class TerminalSession : public TmuxTest {
 protected:
  // Starts the echo program and waits for its first row.
  void StartEcho(const std::string& lang = "C.UTF-8", int columns = 80, int rows = 25) {
    ASSERT_TRUE(tmux.Start(EchoLines(), columns, rows, lang));
    ASSERT_TRUE(tmux.WaitForRow(0, "echo lines")) << tmux.ScreenText();
    ASSERT_TRUE(tmux.WaitForCursor(0, 1)) << tmux.ScreenText();
  }
  // Types a line and waits for the program to write it back.
  void EchoLine(const std::string& typed, const std::string& expected) {
    if (!typed.empty()) tmux.SendLiteral(typed);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("> " + expected)) << tmux.ScreenText();
  }
  void ExpectEndedWith(int expectedCode) { e2e::ExpectEndedWith(tmux, expectedCode); }
  std::string Row(int row) {
    std::vector<std::string> rows = tmux.Screen();
    return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : "";
  }

  TmuxSession tmux;
};

TEST_F(TerminalSession, EchoesWhatIsTyped) {
  StartEcho();
  tmux.SendLiteral("hello");
  ASSERT_TRUE(tmux.WaitForRow(1, "hello")) << tmux.ScreenText();
  EXPECT_TRUE(tmux.WaitForCursor(5, 1));
  EchoLine("", "hello");
  EXPECT_EQ(Row(1), "hello");
  EXPECT_EQ(Row(2), "> hello");
  EXPECT_TRUE(tmux.WaitForCursor(0, 3));
}

TEST_F(TerminalSession, BackspaceCtrlSAndEscErase) {
  StartEcho();
  tmux.SendLiteral("abc");
  tmux.SendKeys({"BSpace"});
  tmux.SendLiteral("d");
  EchoLine("", "abd");
  // Ctrl-S reaches the program (no flow control) and erases like Backspace.
  tmux.SendLiteral("xyz");
  tmux.SendKeys({"C-s"});
  EchoLine("", "xy");
  // Esc on its own, told apart from a sequence by the pause after it.
  tmux.SendLiteral("12");
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForCursor(0, 5)) << tmux.ScreenText();
  EXPECT_EQ(Row(5), "");
  EchoLine("34", "34");
}

TEST_F(TerminalSession, RecallsThePreviousLine) {
  StartEcho();
  EchoLine("3.5", "3.5");
  tmux.SendKeys({"C-f"});
  ASSERT_TRUE(tmux.WaitForRow(3, "3.5")) << tmux.ScreenText();
  EchoLine("", "3.5");
  tmux.SendKeys({"C-d", "C-d"});
  ASSERT_TRUE(tmux.WaitForRow(5, "3.")) << tmux.ScreenText();
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForRow(6, "> 3.")) << tmux.ScreenText();
}

TEST_F(TerminalSession, KeysWithoutCharactersChangeNothing) {
  StartEcho();
  tmux.SendLiteral("ab");
  tmux.SendKeys({"Up", "Down", "Left", "Right", "Home", "End", "PPage", "NPage", "IC", "DC",
                 "F1", "F2", "F5", "F10", "F11", "F12", "Tab", "C-j", "C-Left", "S-F3"});
  // Unknown sequences, device replies and broken UTF-8 are dropped whole.
  tmux.SendBytes("\x1b[99~\x1b[?1;2c\x1b[200~\xff\xfe\xc3");
  tmux.SendLiteral("c");
  ASSERT_TRUE(tmux.WaitForRow(1, "abc")) << tmux.ScreenText();
  EchoLine("", "abc");
  EXPECT_EQ(Row(1), "abc");
}

TEST_F(TerminalSession, CodePageCharactersInAndOut) {
  StartEcho();
  EchoLine("caf\xc3\xa9 \xe2\x96\x91", "caf\xc3\xa9 \xe2\x96\x91");  // é and a shade block
  EchoLine("\xe2\x82\xac" "5", "5");  // the euro sign is not in the code page: dropped
}

TEST_F(TerminalSession, PlainAsciiWhereTheLocaleIsNotUtf8) {
  StartEcho("C");
  EchoLine("a\xc3\xa9" "b", "ab");
}

TEST_F(TerminalSession, LongLineWrapsAtTheRightEdge) {
  StartEcho();
  const std::string line(100, 'x');
  tmux.SendLiteral(line);
  ASSERT_TRUE(tmux.WaitForRow(2, std::string(20, 'x'))) << tmux.ScreenText();
  EXPECT_EQ(Row(1), std::string(80, 'x'));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForRow(4, std::string(22, 'x'))) << tmux.ScreenText();
  EXPECT_EQ(Row(3), "> " + std::string(78, 'x'));
}

TEST_F(TerminalSession, ScrollsWhenTheScreenIsFull) {
  StartEcho("C.UTF-8", 40, 6);
  for (int i = 1; i <= 4; ++i) EchoLine("line " + std::to_string(i), "line " + std::to_string(i));
  // The title and four lines with their echoes no longer fit: the top four rows scrolled away.
  ASSERT_TRUE(tmux.WaitForRow(4, "> line 4")) << tmux.ScreenText();
  EXPECT_EQ(Row(0), "> line 2");
  EXPECT_EQ(Row(1), "line 3");
  EXPECT_EQ(Row(3), "line 4");
  EXPECT_TRUE(tmux.WaitForCursor(0, 5));
}

TEST_F(TerminalSession, CtrlCShowsCaretCAndEndsWith255) {
  StartEcho();
  tmux.SendLiteral("ab");
  ASSERT_TRUE(tmux.WaitForRow(1, "ab"));
  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitForRow(1, "ab^C")) << tmux.ScreenText();
  ExpectEndedWith(255);
  EXPECT_EQ(Row(0), "echo lines");  // what the program showed stays
}

TEST_F(TerminalSession, BreakIsTheKeyTheTerminalNamesForInterrupt) {
  ASSERT_TRUE(tmux.StartCommand("stty intr ^X; '" + EchoLines() + "'"));
  ASSERT_TRUE(tmux.WaitForRow(0, "echo lines")) << tmux.ScreenText();
  tmux.SendLiteral("ab");
  tmux.SendKeys({"C-c"});  // an ordinary control key now: ignored by the line editor
  tmux.SendLiteral("c");
  ASSERT_TRUE(tmux.WaitForRow(1, "abc")) << tmux.ScreenText();
  tmux.SendKeys({"C-x"});
  ASSERT_TRUE(tmux.WaitForRow(1, "abc^C")) << tmux.ScreenText();
  int code = -1;
  ASSERT_TRUE(tmux.WaitForExit(&code));
  EXPECT_EQ(code, 255);
}

TEST_F(TerminalSession, EveryWayOfEndingGivesTheTerminalBack) {
  struct Ending {
    const char* name;
    int signal;  // 0: typed
    int exitCode;
  };
  const Ending endings[] = {
      {"normal end", 0, 0},
      {"SIGINT, as Ctrl-Break", SIGINT, 255},
      {"SIGTERM", SIGTERM, 255},
      {"SIGHUP", SIGHUP, 255},
      // Crashes end the process by the signal, after the terminal is given back.
      {"SIGSEGV", SIGSEGV, 128 + SIGSEGV},
      {"SIGABRT", SIGABRT, 128 + SIGABRT},
      {"SIGQUIT", SIGQUIT, 128 + SIGQUIT},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    TmuxSession session;
    ASSERT_TRUE(session.Start(EchoLines()));
    ASSERT_TRUE(session.WaitForRow(0, "echo lines")) << session.ScreenText();
    session.SendLiteral("partly typed");
    ASSERT_TRUE(session.WaitForRow(1, "partly typed")) << session.ScreenText();
    if (ending.signal == 0) {
      session.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace",
                        "BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
      session.SendLiteral("quit");
      session.SendKeys({"Enter"});
    } else {
      ASSERT_TRUE(session.Signal(ending.signal));
    }
    int code = -1;
    ASSERT_TRUE(session.WaitForExit(&code)) << session.ScreenText();
    EXPECT_EQ(code, ending.exitCode);
    EXPECT_FALSE(session.SettingsBefore().empty());
    EXPECT_EQ(session.SettingsAfter(), session.SettingsBefore());
  }
}

TEST_F(TerminalSession, SigpipeChangesNothing) {
  StartEcho();
  ASSERT_TRUE(tmux.Signal(SIGPIPE));
  EchoLine("still here", "still here");
  tmux.SendLiteral("quit");
  tmux.SendKeys({"Enter"});
  ExpectEndedWith(0);
}

TEST_F(TerminalSession, RawModeWhileRunningOnly) {
  StartEcho();
  std::string running = tmux.SettingsNow();
  tmux.SendLiteral("quit");
  tmux.SendKeys({"Enter"});
  ExpectEndedWith(0);
  EXPECT_NE(running, tmux.SettingsNow()) << "the terminal was not in raw mode while running";
}

TEST_F(TerminalSession, SuspendAndContinue) {
  StartEcho();
  EchoLine("first", "first");
  const std::string raw = tmux.SettingsNow();
  ASSERT_TRUE(tmux.Signal(SIGTSTP));
  // Stopped, the terminal is the user's again: it echoes what is typed.
  bool restored = false;
  for (int i = 0; i < 100 && !restored; ++i) {
    restored = tmux.SettingsNow() != raw;
    if (!restored) usleep(20000);
  }
  ASSERT_TRUE(restored);
  tmux.SendLiteral("zz");
  ASSERT_TRUE(tmux.WaitForText("zz")) << tmux.ScreenText();
  ASSERT_TRUE(tmux.Signal(SIGCONT));
  // Continued: raw mode again, the screen drawn afresh, and the keys typed meanwhile arrive.
  EchoLine("!", "zz!");
  EXPECT_EQ(tmux.SettingsNow(), raw);
  EXPECT_EQ(Row(0), "echo lines");
  EXPECT_EQ(Row(2), "> first");
  EXPECT_EQ(Row(3), "zz!");
  tmux.SendLiteral("quit");
  tmux.SendKeys({"Enter"});
  ExpectEndedWith(0);
}

TEST_F(TerminalSession, ResizedTerminalShowsThePartAtTheCursor) {
  StartEcho();
  EchoLine("hello", "hello");
  tmux.Resize(30, 10);
  const std::string wide(50, 'w');
  tmux.SendLiteral(wide);
  // The cursor stands in column 50: the terminal shows the 30 columns that end with it.
  ASSERT_TRUE(tmux.WaitForRow(3, std::string(29, 'w'))) << tmux.ScreenText();
  EXPECT_TRUE(tmux.WaitForCursor(29, 3)) << tmux.ScreenText();
  // Growing again shows the whole start-up screen of 80 columns.
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitForRow(3, wide)) << tmux.ScreenText();
  EXPECT_EQ(Row(0), "echo lines");
  EXPECT_EQ(Row(2), "> hello");
  EchoLine("", wide);
}

TEST_F(TerminalSession, KeysFromAPipeScreenOnTheTerminal) {
  ASSERT_TRUE(tmux.StartCommand("printf '1.5\\r2\\r\\r' | '" + Umova() + "'"));
  int code = -1;
  ASSERT_TRUE(tmux.WaitForExit(&code)) << tmux.ScreenText();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Row(0), "vvedit x");
  EXPECT_EQ(Row(1), "1.5");
  EXPECT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  EXPECT_EQ(tmux.SettingsAfter(), tmux.SettingsBefore());
}

TEST_F(TerminalSession, KeysFromTheTerminalScreenIntoAPipe) {
  // The screen's bytes pass through the pipe to the terminal as they are written.
  std::string command = "'";  // appended to: GCC 12 warns falsely on "'" + a temporary at -O3
  command += EchoLines() + "' | cat";
  ASSERT_TRUE(tmux.StartCommand(command));
  ASSERT_TRUE(tmux.WaitForText("echo lines")) << tmux.ScreenText();
  EchoLine("piped", "piped");
  tmux.SendLiteral("quit");
  tmux.SendKeys({"Enter"});
  int code = -1;
  ASSERT_TRUE(tmux.WaitForExit(&code)) << tmux.ScreenText();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(tmux.SettingsAfter(), tmux.SettingsBefore());
}

TEST_F(TerminalSession, DialogueRunsAndEndsNormally) {
  ASSERT_TRUE(tmux.Start(Umova()));
  ASSERT_TRUE(tmux.WaitForRow(0, "vvedit x")) << tmux.ScreenText();
  tmux.SendLiteral("1.5");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("vvdit y")) << tmux.ScreenText();
  tmux.SendLiteral("2");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  EXPECT_TRUE(tmux.WaitForText("Ymova vukonyjetcja"));
  tmux.SendKeys({"Enter"});
  ExpectEndedWith(0);
}

TEST_F(TerminalSession, DialogueRunTimeErrorGivesTheTerminalBack) {
  ASSERT_TRUE(tmux.Start(Umova()));
  ASSERT_TRUE(tmux.WaitForRow(0, "vvedit x")) << tmux.ScreenText();
  tmux.SendLiteral("abc");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Runtime error 106 at ")) << tmux.ScreenText();
  ExpectEndedWith(106);
  EXPECT_EQ(Row(1), "abc");
}

}  // namespace

}  // namespace umova::e2e
