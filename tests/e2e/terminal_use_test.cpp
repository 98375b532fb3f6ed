// The program in a real terminal as real terminals and real typing use it: keys typed right
// after Esc, a terminal made smaller than the screen, modes an earlier program left behind,
// the tty's output processing, redraws and the scrollback, ends that are not the dialogue's
// own, and a terminal that cannot move its cursor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "built_programs.h"
#include "terminal_run_end.h"
#include "tmux_test.h"

namespace umova::e2e {

namespace {

// The shell's prompt stand-in, printed where the program leaves the cursor.
const char kPrompt[] = "PROMPT";
std::string ThenPrompt(const std::string& command) {
  return command + "; code=$?; printf '" + kPrompt + "'; (exit $code)";
}

class TerminalUse : public TmuxTest {
 protected:
  void StartUmova(const std::string& command, int columns = 80, int rows = 25) {
    ASSERT_TRUE(tmux.StartCommand(command, columns, rows)) << command;
    ASSERT_TRUE(tmux.WaitForText("vvedit x")) << tmux.ScreenText();
  }
  void Type(const std::string& text) { tmux.SendLiteral(text); }
  void Enter() { tmux.SendKeys({"Enter"}); }
  void ExpectRows(const std::vector<std::string>& expected) {
    std::vector<std::string> rows = tmux.Screen();
    rows.resize(expected.size());
    EXPECT_EQ(rows, expected) << tmux.ScreenText();
  }
  void ExpectEndedWith(int expectedCode) { e2e::ExpectEndedWith(tmux, expectedCode); }

  TmuxSession tmux;
};

// Esc and the key after it arrive together, however fast they were typed: Esc erases the
// line, and the key is typed; Esc and Enter erase the line and end it.
TEST_F(TerminalUse, AKeyTypedRightAfterEscIsNotLost) {
  StartUmova(UmovaCommand());
  tmux.SendBytes("12\x1b" "5");
  ASSERT_TRUE(tmux.WaitForRow(1, "5")) << tmux.ScreenText();
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  tmux.SendBytes("3\x1b\r");  // an empty line: the number is looked for on the next
  ASSERT_TRUE(tmux.WaitForCursor(0, 4)) << tmux.ScreenText();
  Type("1");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(6, "q=-28.07192792")) << tmux.ScreenText();
  Enter();
  ExpectEndedWith(0);
  ExpectRows({"vvedit x", "5", "vvdit y", "", "1", "Ymova ne vukonyjetcja", "q=-28.07192792"});
}

// Made smaller than the screen, the terminal shows the cursor's row at its bottom with the rows
// above it; what the user types and the result are on it, and the cursor is the PC's.
TEST_F(TerminalUse, ASmallerTerminalFollowsTheCursor) {
  StartUmova(UmovaCommand());
  for (int i = 0; i < 10; ++i) Enter();  // empty lines: the cursor moves down to row 11
  ASSERT_TRUE(tmux.WaitForCursor(0, 11)) << tmux.ScreenText();
  tmux.Resize(80, 10);
  ASSERT_TRUE(tmux.WaitForCursor(0, 9)) << tmux.ScreenText();
  Type("1.5");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("vvdit y")) << tmux.ScreenText();
  Type("2");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  // Screen rows 6 to 15 of 25; the cursor behind the number, on the terminal's last row.
  ExpectRows({"", "", "", "", "", "1.5", "vvdit y", "2", "Ymova vukonyjetcja", "q=7.64774661"});
  EXPECT_TRUE(tmux.WaitForCursor(12, 9)) << tmux.ScreenText();
  EXPECT_NE(tmux.Format("#{history_size}"), "0") << "rows that went up are in the scrollback";
  Enter();
  ExpectEndedWith(0);
}

// Made a single row mid-run, or started in a pane of one: the row being typed and the result
// are on it.
TEST_F(TerminalUse, AOneRowTerminalShowsTheRowBeingTyped) {
  for (bool fromTheStart : {false, true}) {
    SCOPED_TRACE(fromTheStart ? "started with one row" : "made one row");
    TmuxSession session;
    ASSERT_TRUE(session.StartCommand(UmovaCommand(), 40, fromTheStart ? 1 : 25));
    if (!fromTheStart) {
      ASSERT_TRUE(session.WaitForCursor(0, 1)) << session.ScreenText();
      session.Resize(40, 1);
    }
    ASSERT_TRUE(session.WaitForCursor(0, 0)) << session.ScreenText();
    session.SendLiteral("1.5");
    ASSERT_TRUE(session.WaitForRow(0, "1.5")) << session.ScreenText();
    EXPECT_TRUE(session.WaitForCursor(3, 0));
    session.SendKeys({"Enter"});
    session.SendLiteral("2");
    ASSERT_TRUE(session.WaitForRow(0, "2")) << session.ScreenText();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForRow(0, "q=7.64774661")) << session.ScreenText();
    EXPECT_TRUE(session.WaitForCursor(12, 0));
    session.SendKeys({"Enter"});
    e2e::ExpectEndedWith(session, 0);
  }
}

// A scroll region, insert mode, a hidden cursor, origin mode and autowrap off, left behind by
// a program that crashed: the dialogue stands on its rows all the same, the cursor is shown,
// and the terminal is left with the modes a shell expects.
TEST_F(TerminalUse, ModesLeftByAnEarlierProgramAreSetRight) {
  StartUmova("printf '\\033[5;15r\\033[4h\\033[?25l\\033[?6h\\033[?7l'; " + UmovaCommand());
  Type("1.5");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  EXPECT_EQ(tmux.Format("#{cursor_flag} #{insert_flag} #{origin_flag} #{wrap_flag}"), "1 0 0 1");
  Type("2");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(5, "q=7.64774661")) << tmux.ScreenText();
  EXPECT_TRUE(tmux.WaitForCursor(12, 5));
  Enter();
  ExpectEndedWith(0);
  ExpectRows({"vvedit x", "1.5", "vvdit y", "2", "Ymova vukonyjetcja", "q=7.64774661"});
  EXPECT_EQ(tmux.Format("#{cursor_flag} #{insert_flag} #{origin_flag} #{wrap_flag} "
                        "#{scroll_region_upper} #{scroll_region_lower}"),
            "1 0 0 1 0 24");
}

// With carriage returns turned into line feeds by the tty, the rows still follow each other.
TEST_F(TerminalUse, OutputProcessingCannotBreakTheRows) {
  StartUmova("stty ocrnl; " + UmovaCommand() + "; code=$?; stty -ocrnl; (exit $code)");
  Type("1.5");
  Enter();
  Type("2");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  ExpectRows({"vvedit x", "1.5", "vvdit y", "2", "Ymova vukonyjetcja", "q=7.64774661"});
  Enter();
  ExpectEndedWith(0);
}

// Returning from suspension and resizes redraw the dialogue in place: nothing of it is pushed
// into the scrollback.
TEST_F(TerminalUse, RedrawsLeaveNoCopiesInTheScrollback) {
  StartUmova(UmovaCommand());
  Type("1.5");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tmux.Signal(SIGTSTP));
    usleep(100000);
    ASSERT_TRUE(tmux.Signal(SIGCONT));
    ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  }
  tmux.Resize(70, 25);
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  Type("2");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(5, "q=7.64774661")) << tmux.ScreenText();
  EXPECT_EQ(tmux.Format("#{history_size}"), "0");
  Enter();
  ExpectEndedWith(0);
}

// A signal that ends the program in the middle of a typed line leaves the shell's prompt (and
// what the shell says of a crash) at the start of the next row.
TEST_F(TerminalUse, AnEndInTheMiddleOfALineLeavesThePromptAtTheStartOfOne) {
  struct Ending {
    const char* name;
    int signal;
    int exitCode;
    const char* term;  // the terminal's name
  };
  const Ending endings[] = {
      {"SIGTERM", SIGTERM, 255, "tmux-256color"},
      {"SIGHUP", SIGHUP, 255, "tmux-256color"},
      {"SIGSEGV", SIGSEGV, 128 + SIGSEGV, "tmux-256color"},
      {"SIGTERM on a dumb terminal", SIGTERM, 255, "dumb"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    TmuxSession session;
    ASSERT_TRUE(session.StartCommand(
        ThenPrompt("TERM=" + std::string(ending.term) + " " + UmovaCommand())));
    ASSERT_TRUE(session.WaitForText("vvedit x")) << session.ScreenText();
    session.SendLiteral("1.5");
    ASSERT_TRUE(session.WaitForText("1.5")) << session.ScreenText();
    ASSERT_TRUE(session.Signal(ending.signal));
    int code = -1;
    ASSERT_TRUE(session.WaitForExit(&code)) << session.ScreenText();
    EXPECT_EQ(code, ending.exitCode);
    std::vector<std::string> rows = session.Screen();
    rows.resize(4);
    EXPECT_EQ(rows[1], "1.5") << session.ScreenText();
    EXPECT_TRUE(rows[2] == kPrompt || (ending.signal == SIGSEGV && rows[3] == kPrompt))
        << session.ScreenText();
    EXPECT_EQ(session.SettingsAfter(), session.SettingsBefore());
  }
}

// A terminal that cannot move its cursor is sent the transcript a pipe gets, the console's
// bytes with CR LF and no escape sequence; the keys still come from the terminal.
TEST_F(TerminalUse, ADumbTerminalGetsTheTranscript) {
  tmux.RecordOutput();
  StartUmova("echo before; TERM=dumb " + UmovaCommand());
  Type("12");
  tmux.SendKeys({"BSpace"});
  Type(".5");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("vvdit y")) << tmux.ScreenText();
  Type("2");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  Enter();
  ExpectEndedWith(0);
  // Nothing cleared the terminal: the line before the program stays above its first.
  ExpectRows({"before", "vvedit x", "1.5", "vvdit y", "2", "Ymova vukonyjetcja", "q=7.64774661"});
  const std::string transcript =
      "vvedit x\r\n12\b \b.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\n";
  std::string output;
  for (int i = 0; i < 100 && output.find(transcript) == std::string::npos; ++i) {
    usleep(20000);
    output = tmux.Output();
  }
  EXPECT_EQ(output, "before\r\n" + transcript);
}

}  // namespace

}  // namespace umova::e2e
