// The program on a pseudo-terminal the test plays the terminal of: what it is sent before the
// program starts, answers cut by a slow link, stops while the program asks its questions, a
// terminal that knows the kitty keyboard protocol, and the keyboard's modes given back however
// the program ends. The test model of a terminal (tests/support/vt_model.h) reads all the
// program writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "built_programs.h"
#include "pty_program.h"
#include "support/vt_model.h"

namespace umova::e2e {

using terminal::test::VtModel;
using terminal::test::VtOptions;

namespace {

const std::vector<std::string> kValidRun = {"vvedit x", "1.5", "vvdit y", "2",
                                            "Ymova vukonyjetcja", "q=7.64774661"};

// The terminal the test plays: the model shows what the program writes, and the start-up
// requests are answered as `answers` says (empty: not at all).
class PlayedTerminal {
 public:
  explicit PlayedTerminal(std::string answers = "\x1b[1;1R\x1b[?62;22c")
      : answers_(std::move(answers)) {
    program.SetSize(80, 25);
  }
  bool Start() { return program.Start(Umova()); }
  // Reads what the program writes for `ms`, into the model; answers its start-up requests.
  void Pump(int ms = 20) {
    program.Pump(ms);
    const std::string fresh = program.Output().substr(fed_);
    fed_ = program.Output().size();
    vt.Feed(fresh);
    if (!answered_ && fresh.find("\x1b[c") != std::string::npos) {
      answered_ = true;
      program.Type(answers_);
    }
  }
  bool PumpUntil(const std::string& text, int timeoutMs = 3000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      Pump();
      if (program.Output().find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The model's rows from the top, trailing blanks dropped.
  std::vector<std::string> Rows(int count) const { return vt.Rows(count); }
  // Waits for the end; the exit code, or 128 + the signal that ended it, or -1.
  int End() {
    const int code = program.AwaitExitCode();
    Pump(0);
    return code;
  }
  void Type(const std::string& bytes) { program.Type(bytes); }

  PtyProgram program;
  // The program's raw output arrives as sent; NEL goes to the first column, as in most
  // terminals (pyte's NEL is checked elsewhere).
  VtModel vt{80, 25, VtOptions{false, false, true, false}};

 private:
  std::string answers_;
  std::size_t fed_ = 0;
  bool answered_ = false;
};

// Typed on the terminal before the program starts, under the settings it found, where each
// Enter is stored as LF: read as typed.
TEST(TerminalStart, KeysTypedBeforeTheStartAreReadAsTyped) {
  PlayedTerminal terminal;
  terminal.program.TypeBeforeStart("1.5\r2\r\r");
  ASSERT_TRUE(terminal.Start());
  EXPECT_EQ(terminal.End(), 0);
  EXPECT_EQ(terminal.Rows(6), kValidRun);
}

// A stop while the program waits for the terminal's answers, by SIGTSTP or by SIGSTOP while
// the shell puts its own settings back, then a continue: the run goes on in raw mode, and
// ends with the terminal as it was.
TEST(TerminalStart, AStopDuringTheStartUpQuestionsComesBackInRawMode) {
  for (int stop : {SIGTSTP, SIGSTOP}) {
    SCOPED_TRACE(stop == SIGTSTP ? "SIGTSTP" : "SIGSTOP");
    PlayedTerminal terminal("");
    ASSERT_TRUE(terminal.Start());
    ASSERT_TRUE(terminal.program.AwaitOutput("\x1b[6n"));
    ASSERT_EQ(kill(terminal.program.pid(), stop), 0);
    ASSERT_TRUE(terminal.program.AwaitStop());
    PtyProgram& program = terminal.program;
    const termios before = program.SettingsAtStart();
    // SIGSTOP gives the program no say: the shell puts its own settings back, as shells do
    // when a job stops.
    if (stop == SIGSTOP) program.SetSettings(before);
    ASSERT_EQ(kill(program.pid(), SIGCONT), 0);
    terminal.Type("\x1b[1;1R\x1b[?62c");
    ASSERT_TRUE(terminal.PumpUntil("vvedit x"));
    terminal.Pump(100);
    EXPECT_FALSE(SameSettings(program.Settings(), before)) << "cooked after the continue";
    terminal.Type("1.5\r2\r\r");
    EXPECT_EQ(terminal.End(), 0);
    EXPECT_EQ(terminal.Rows(6), kValidRun);
    EXPECT_TRUE(SameSettings(program.Settings(), before));
  }
}

// The cursor report cut by a slow link around the start-up's deadline, and one that comes
// later still, cut too: read to their ends, never typed.
TEST(TerminalStart, ACursorReportCutByASlowLinkIsNeverTyped) {
  struct Cut {
    const char* name;
    int before, between;  // ms after the request, and between the pieces
  };
  for (const Cut& cut :
       {Cut{"around the deadline", 150, 150}, Cut{"after the start-up", 300, 100}}) {
    SCOPED_TRACE(cut.name);
    PlayedTerminal terminal("");
    ASSERT_TRUE(terminal.Start());
    ASSERT_TRUE(terminal.program.AwaitOutput("\x1b[6n"));
    terminal.Pump(cut.before);
    terminal.Type("\x1b[1;");
    terminal.Pump(cut.between);
    terminal.Type("1R");
    ASSERT_TRUE(terminal.PumpUntil("vvedit x"));
    terminal.Type("1.5\r2\r\r");
    EXPECT_EQ(terminal.End(), 0);
    EXPECT_EQ(terminal.Rows(6), kValidRun);
  }
}

// An earlier program left mouse reports on: a report cut by a slow link would type its tail.
// The played terminal sends one while the reports are on, as a terminal would on a click.
TEST(TerminalStart, MouseReportsLeftOnAreTurnedOffBeforeAnyCanCome) {
  PlayedTerminal terminal;
  terminal.vt.SetReportModes(0x2);
  ASSERT_TRUE(terminal.Start());
  ASSERT_TRUE(terminal.PumpUntil("vvedit x"));
  if (terminal.vt.ReportsOn() != 0) {
    terminal.Type("\x1b[M");
    terminal.Pump(100);
    terminal.Type(" #!");
  }
  terminal.Type("1.5\r2\r\r");
  EXPECT_EQ(terminal.End(), 0);
  EXPECT_EQ(terminal.Rows(6), kValidRun);
}

// A terminal that knows the kitty keyboard protocol says so before its device attributes; it
// is asked for the protocol and then reports Alt, Ctrl and Esc with their keys, as the played
// terminal does (legacy bytes while no level is pushed).
TEST(TerminalStart, KeysOfATerminalThatKnowsTheKittyProtocol) {
  PlayedTerminal terminal("\x1b[1;1R\x1b[?0u\x1b[?62;22c");
  ASSERT_TRUE(terminal.Start());
  ASSERT_TRUE(terminal.PumpUntil("vvedit x"));
  terminal.Pump(50);
  const bool kitty = terminal.vt.KittyLevels() > 0;
  EXPECT_TRUE(kitty);
  auto key = [&](const char* protocol, const char* legacy) {
    terminal.Type(kitty ? protocol : legacy);
  };
  terminal.Type("9");
  key("\x1b[97;5u", "\x01");    // Ctrl+A: the line erased
  terminal.Type("1");
  key("\x1b[53;3u", "\x1b" "5");  // Alt+5: nothing
  terminal.Type(".5\r2");
  key("\x1b[27u", "\x1b");      // Esc: the line erased at once
  terminal.Type("2\r");
  ASSERT_TRUE(terminal.PumpUntil("q="));
  terminal.Type("\r");
  EXPECT_EQ(terminal.End(), 0);
  EXPECT_EQ(terminal.Rows(6), kValidRun);
  EXPECT_EQ(terminal.vt.KittyLevels(), 0);
  EXPECT_TRUE(terminal.vt.ModesUsable());
}

// However the program ends, and while it is stopped, the terminal has every mode back that the
// program set: the keypad, bracketed pastes, the keys reported whole (modifyOtherKeys or the
// kitty level), the cursor shown; and its settings as they were.
TEST(TerminalStart, EveryEndGivesTheKeyboardsModesBack) {
  struct Ending {
    const char* name;
    const char* typed;  // after "vvedit x"
    int signal;         // then sent; 0: none
    int exitCode;
  };
  const Ending endings[] = {
      {"normal end", "1.5\r2\r\r", 0, 0},
      {"run-time error", "abc\r", 0, 106},
      {"Ctrl-C", "1.5\x03", 0, 255},
      {"SIGTERM", "1.5", SIGTERM, 255},
      {"SIGHUP", "1.5", SIGHUP, 255},
      {"SIGQUIT", "1.5", SIGQUIT, 128 + SIGQUIT},
      {"SIGSEGV", "1.5", SIGSEGV, 128 + SIGSEGV},
      {"SIGUSR1", "1.5", SIGUSR1, 128 + SIGUSR1},
  };
  for (bool kitty : {false, true}) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(ending.name) + (kitty ? ", kitty" : ", modifyOtherKeys"));
      PlayedTerminal terminal(kitty ? "\x1b[1;1R\x1b[?0u\x1b[?62c" : "\x1b[1;1R\x1b[?62c");
      terminal.vt.Feed("\x1b[?25l");  // hidden by an earlier program
      ASSERT_TRUE(terminal.Start());
      ASSERT_TRUE(terminal.PumpUntil("vvedit x"));
      terminal.Pump(50);
      EXPECT_TRUE(terminal.vt.KeypadApplication());
      EXPECT_TRUE(terminal.vt.BracketedPaste());
      EXPECT_EQ(kitty ? terminal.vt.KittyLevels() : terminal.vt.OtherKeys(), kitty ? 1 : 2);
      terminal.Type(ending.typed);
      if (ending.signal != 0) {
        ASSERT_TRUE(terminal.PumpUntil("1.5"));
        ASSERT_EQ(kill(terminal.program.pid(), ending.signal), 0);
      }
      EXPECT_EQ(terminal.End(), ending.exitCode);
      EXPECT_TRUE(terminal.vt.ModesUsable());
      EXPECT_EQ(terminal.vt.KittyLevels(), 0);
      EXPECT_TRUE(terminal.vt.CursorVisible());
      EXPECT_TRUE(SameSettings(terminal.program.Settings(), terminal.program.SettingsAtStart()));
    }
  }
}

TEST(TerminalStart, AStopGivesTheKeyboardsModesBackAndTheContinueSetsThemAgain) {
  for (bool kitty : {false, true}) {
    SCOPED_TRACE(kitty ? "kitty" : "modifyOtherKeys");
    PlayedTerminal terminal(kitty ? "\x1b[1;1R\x1b[?0u\x1b[?62c" : "\x1b[1;1R\x1b[?62c");
    ASSERT_TRUE(terminal.Start());
    ASSERT_TRUE(terminal.PumpUntil("vvedit x"));
    terminal.Type("1.5");
    ASSERT_TRUE(terminal.PumpUntil("1.5"));
    ASSERT_EQ(kill(terminal.program.pid(), SIGTSTP), 0);
    ASSERT_TRUE(terminal.program.AwaitStop());
    terminal.Pump(50);
    EXPECT_TRUE(terminal.vt.ModesUsable());
    EXPECT_TRUE(SameSettings(terminal.program.Settings(), terminal.program.SettingsAtStart()));
    ASSERT_EQ(kill(terminal.program.pid(), SIGCONT), 0);
    terminal.Pump(200);
    EXPECT_TRUE(terminal.vt.KeypadApplication());
    EXPECT_EQ(terminal.vt.KittyLevels(), kitty ? 1 : 0);
    terminal.Type("\r2\r\r");
    EXPECT_EQ(terminal.End(), 0);
    EXPECT_TRUE(terminal.vt.ModesUsable());
    EXPECT_EQ(terminal.vt.KittyLevels(), 0);
  }
}

}  // namespace

}  // namespace umova::e2e
