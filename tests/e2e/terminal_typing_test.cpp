// Typing as it reaches the program in a real terminal (tmux), before, around and beside it:
// keys typed before the program has taken the terminal, the keypad, pastes, glyphs typed as
// characters, modes an earlier program left on, a terminal of one row, a stop whose shell
// messages scroll the terminal, the terminal's description where it cannot be read, and a
// dumb terminal whose tty turns CR into LF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "built_programs.h"
#include "process_helpers.h"
#include "terminal_run_end.h"
#include "tmux_test.h"

namespace umova::e2e {

namespace {

const std::vector<std::string> kValidRun = {"vvedit x", "1.5", "vvdit y", "2",
                                            "Ymova vukonyjetcja", "q=7.64774661"};

class TerminalTyping : public TmuxTest {
 protected:
  void StartUmova(const std::string& command, int columns = 80, int rows = 25) {
    ASSERT_TRUE(tmux.StartCommand(command, columns, rows)) << command;
    ASSERT_TRUE(tmux.WaitForText("vvedit x")) << tmux.ScreenText();
  }
  void Enter() { tmux.SendKeys({"Enter"}); }
  // The valid run from its first prompt on: 1.5, 2, the result, the final Enter, the end.
  void TypeTheValidRun() {
    tmux.SendLiteral("1.5");
    Enter();
    tmux.SendLiteral("2");
    Enter();
    ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
    EXPECT_EQ(Rows(6), kValidRun);
    Enter();
    ExpectEndedWith(0);
  }
  std::vector<std::string> Rows(std::size_t count) {
    std::vector<std::string> rows = tmux.Screen();
    rows.resize(count);
    return rows;
  }
  void ExpectEndedWith(int expectedCode) { e2e::ExpectEndedWith(tmux, expectedCode); }

  TmuxSession tmux;
};

// Typed while the shell still runs `sleep`, under the shell's settings, where each Enter is
// stored as LF: the keys are read as they were typed.
TEST_F(TerminalTyping, KeysTypedBeforeTheProgramTakesTheTerminal) {
  // A subshell sleeps, so that the harness, which waits for a program to run and takes
  // `sleep` for none, types at once.
  ASSERT_TRUE(tmux.StartCommand("(sleep 1; true); " + UmovaCommand()));
  tmux.SendLiteral("1.5");
  Enter();
  tmux.SendLiteral("2");
  Enter();
  Enter();
  ExpectEndedWith(0);
  EXPECT_EQ(Rows(6), kValidRun) << tmux.ScreenText();
}

// tmux sends keypad Enter as LF unless the keypad is in application mode, as the program puts
// it while it runs (and gives it back).
TEST_F(TerminalTyping, KeypadEnterIsEnter) {
  StartUmova(UmovaCommand());
  EXPECT_EQ(tmux.Format("#{keypad_flag}"), "1");
  tmux.SendLiteral("1.5");
  tmux.SendKeys({"KPEnter"});
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  tmux.SendLiteral("2");
  tmux.SendKeys({"KPEnter"});
  ASSERT_TRUE(tmux.WaitForRow(5, "q=7.64774661")) << tmux.ScreenText();
  tmux.SendKeys({"KPEnter"});
  ExpectEndedWith(0);
  EXPECT_EQ(tmux.Format("#{keypad_flag} #{keypad_cursor_flag}"), "0 0");
}

// Pasted with LF line ends: each line end is an Enter, and the paste's marks never reach the
// line.
TEST_F(TerminalTyping, PastedLinesWithLineFeeds) {
  StartUmova(UmovaCommand());
  tmux.Paste("1.5\n2\n");
  ASSERT_TRUE(tmux.WaitForRow(5, "q=7.64774661")) << tmux.ScreenText();
  EXPECT_EQ(Rows(6), kValidRun);
  tmux.Paste("\r\n");
  ExpectEndedWith(0);
}

// The glyphs of the control codes (smiley, left arrow, inverse bullet, double exclamation,
// note) typed as characters: dropped, as characters outside the code page are, never acting
// as Esc, Backspace or Enter.
TEST_F(TerminalTyping, GlyphsOfControlCodesTypedAsCharactersAreDropped) {
  StartUmova(UmovaCommand());
  tmux.SendLiteral("1\u263A.\u2190\u25D85\u203C");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  tmux.SendLiteral("2\u266A");
  Enter();
  ASSERT_TRUE(tmux.WaitForRow(5, "q=7.64774661")) << tmux.ScreenText();
  EXPECT_EQ(Rows(6), kValidRun);
  Enter();
  ExpectEndedWith(0);
}

// Mouse and focus reports left on by an earlier program are turned off at start: a report cut
// by a slow link cannot leak into the line.
TEST_F(TerminalTyping, ReportsLeftOnByAnEarlierProgramAreTurnedOff) {
  StartUmova("printf '\\033[?1000h\\033[?1002h\\033[?1006h\\033[?1004h'; " + UmovaCommand());
  EXPECT_EQ(tmux.Format("#{mouse_any_flag} #{mouse_standard_flag} #{mouse_button_flag} "
                        "#{mouse_sgr_flag}"),
            "0 0 0 0");
  TypeTheValidRun();
}

// Stopped near the bottom of an interactive shell's terminal, whose messages about the job
// would scroll it: after the resume every row of the dialogue stands once, in the scrollback
// or on the screen. The program runs as ./umova from its own folder, so that the shell's
// messages are as short as they are as a rule.
TEST_F(TerminalTyping, AStopWhoseShellMessagesScrollLeavesEachRowOnce) {
  const std::string program = Umova();
  const std::size_t slash = program.rfind('/');
  ASSERT_NE(slash, std::string::npos);
  ASSERT_TRUE(tmux.StartCommand("cd " + ShellQuoted(program.substr(0, slash)) +
                                    " && env -i PS1='$ ' HOME=/ TERM=tmux-256color LANG=C.UTF-8 "
                                    "bash --norc --noprofile -i",
                                40, 12));
  ASSERT_TRUE(tmux.WaitForText("$")) << tmux.ScreenText();
  tmux.SendLiteral("./" + program.substr(slash + 1));
  Enter();
  ASSERT_TRUE(tmux.WaitForText("vvedit x")) << tmux.ScreenText();
  for (int i = 0; i < 5; ++i) Enter();  // empty lines: the dialogue goes on near the bottom
  tmux.SendLiteral("1.5");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("vvdit y")) << tmux.ScreenText();
  tmux.SendLiteral("2");
  ASSERT_TRUE(tmux.WaitForCursor(1, 8)) << tmux.ScreenText();
  // The shell's child, the program.
  const std::string shell = std::to_string(tmux.ProgramPid());
  const std::string children = "/proc/" + shell + "/task/" + shell + "/children";
  const int pid = std::atoi(ReadWholeFile(children).c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(tmux.WaitForText("Stopped")) << tmux.ScreenText();
  tmux.SendLiteral("fg");
  Enter();
  // Drawn again: the shell's messages gone, the row being typed back.
  ASSERT_TRUE(WaitUntil([&] {
    const std::string text = tmux.ScreenText();
    return text.find("Stopped") == std::string::npos && text.find("|2\n") != std::string::npos;
  }, 5000)) << tmux.ScreenText();
  Enter();
  ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  std::vector<std::string> all = tmux.HistoryAndScreen();
  std::string shown;
  for (const std::string& row : all) shown += "|" + row + "\n";
  for (const std::string& row : kValidRun) {
    EXPECT_EQ(std::count(all.begin(), all.end(), row), 1) << row << "\n" << shown;
  }
  Enter();
}

// An entry of the terminal's description that is a FIFO, or a link to a terminal, is passed
// over at once.
TEST_F(TerminalTyping, ATerminalDescriptionThatIsNoFileIsPassedOver) {
  const std::string folder = MakeTemporaryFolder("umova-terminfo");
  ASSERT_FALSE(folder.empty());
  const std::string f = ShellQuoted(folder);
  StartUmova("mkdir -p " + f + "/x " + f + "/t && mkfifo " + f + "/x/xterm && ln -s /dev/tty " +
             f + "/t/tmux-256color && TERMINFO=" + f + " TERM=xterm " + UmovaCommand() +
             " && TERMINFO=" + f + " TERM=tmux-256color " + UmovaCommand());
  tmux.SendLiteral("1.5");
  Enter();
  tmux.SendLiteral("2");
  Enter();
  ASSERT_TRUE(tmux.WaitForText("q=7.64774661")) << tmux.ScreenText();
  Enter();
  ASSERT_TRUE(WaitUntil([&] { return tmux.ScreenText().find("vvedit x") != std::string::npos &&
                                     tmux.ScreenText().find("q=7.64774661") == std::string::npos; },
                        5000))
      << tmux.ScreenText();
  TypeTheValidRun();
  RemoveFolder(folder);
}

// The system's folders are searched after any number of TERMINFO_DIRS, here a description of
// a terminal without cursor addressing in the eighteenth, which gets the plain transcript.
TEST_F(TerminalTyping, ADescriptionAfterManyFoldersIsFound) {
  const std::string folder = MakeTemporaryFolder("umova-terminfo");
  ASSERT_FALSE(folder.empty());
  const std::string f = ShellQuoted(folder);
  std::string dirs;
  for (int i = 0; i < 17; ++i) dirs += folder + "/none" + std::to_string(i) + ":";
  const char* dumb = access("/usr/share/terminfo/d/dumb", R_OK) == 0 ? "/usr/share/terminfo/d/dumb"
                                                                      : "/lib/terminfo/d/dumb";
  tmux.RecordOutput();
  StartUmova("mkdir -p " + f + "/last/n && cp " + dumb + " " + f +
             "/last/n/nocup && TERMINFO_DIRS=" + ShellQuoted(dirs + folder + "/last") +
             " TERM=nocup " + UmovaCommand());
  TypeTheValidRun();
  std::string output;
  ASSERT_TRUE(WaitUntil([&] {
    output = tmux.Output();
    return output.find("q=7.64774661\r\n") != std::string::npos;
  }, 2000)) << output;
  EXPECT_EQ(output.find('\x1b'), std::string::npos) << "escape sequences sent to a terminal that "
                                                       "cannot move its cursor";
  RemoveFolder(folder);
}

// The look-up of the terminal's description needs little stack: the whole run in a terminal
// with 24 KiB, where a look-up holding its entry on the stack (some 22 KB) ran out before the
// prompt. Below about 20 KiB the system's loader itself fails now and then, before the program
// has run a line, so a smaller limit would measure the loader.
TEST_F(TerminalTyping, ARunInATerminalWithLittleStack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's stack frames are no measure of the program's own";
#endif
  StartUmova("(ulimit -s 24 && exec " + UmovaCommand() + ")");
  TypeTheValidRun();
}

// A terminal that cannot move its cursor and a tty that turns CR into LF: the transcript's
// lines follow each other, no empty one between and no staircase, whether the keys come from a
// pipe (the tty's output processing stays on) or from the terminal (raw mode turns it off).
TEST_F(TerminalTyping, ADumbTerminalWhoseTtyTurnsCarriageReturnsIntoLineFeeds) {
  for (bool piped : {true, false}) {
    SCOPED_TRACE(piped ? "keys from a pipe" : "keys from the terminal");
    TmuxSession session;
    const std::string keys = piped ? "printf '1.5\\r2\\r\\r' | " : "";
    ASSERT_TRUE(session.StartCommand("stty ocrnl; " + keys + "TERM=dumb " + UmovaCommand() +
                                     "; code=$?; stty -ocrnl; (exit $code)"));
    if (!piped) {
      ASSERT_TRUE(session.WaitForText("vvedit x")) << session.ScreenText();
      session.SendLiteral("1.5");
      session.SendKeys({"Enter"});
      session.SendLiteral("2");
      session.SendKeys({"Enter"});
      ASSERT_TRUE(session.WaitForText("q=7.64774661")) << session.ScreenText();
      session.SendKeys({"Enter"});
    }
    e2e::ExpectEndedWith(session, 0);
    std::vector<std::string> rows = session.Screen();
    rows.resize(6);
    EXPECT_EQ(rows, kValidRun) << session.ScreenText();
  }
}

}  // namespace

}  // namespace umova::e2e
