// The whole runs in two more terminals than tmux: pyte, which takes NEL as a line feed alone
// (the rows must not make a staircase there), and GNU screen; and in pyte, a terminal that
// scrolls, one of a single row, and the cursor and settings given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_programs.h"
#include "gnu_screen_harness.h"
#include "process_helpers.h"
#include "pyte_harness.h"
#include "required_terminal.h"
#include "support/whole_runs.h"

namespace umova::e2e {

using namespace test_support;

namespace {

std::vector<std::string> Top(std::vector<std::string> rows, std::size_t count) {
  rows.resize(count);
  return rows;
}

std::string Shown(const PyteRun& run) {
  std::string text = run.output.empty() ? "(pyte wrote nothing)\n" : "";
  for (const std::string& row : run.rows) text += "|" + row + "\n";
  return text;
}

class InPyte : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    UMOVA_NEEDS_TERMINAL(PyteAvailable(&why), why);
  }
};

class WholeRunInPyte : public InPyte, public ::testing::WithParamInterface<WholeRun> {};

TEST_P(WholeRunInPyte, ShowsEveryRowWhereItBelongs) {
  const WholeRun& run = GetParam();
  PyteSteps steps;
  steps.Wait("vvedit x").Type(std::string(run.x) + "\r").Wait("vvdit y");
  steps.Type(std::string(run.y) + "\r").Wait(run.ResultLine()).Type("\r");
  PyteRun shown = RunInPyte(UmovaCommand(), steps);
  ASSERT_TRUE(shown.ran) << shown.output;
  EXPECT_EQ(shown.exit, "0") << Shown(shown);
  EXPECT_EQ(Top(shown.rows, 6),
            (std::vector<std::string>{"vvedit x", run.x, "vvdit y", run.y, run.VerdictLine(),
                                      run.ResultLine()}))
      << Shown(shown);
  // The shell goes on at the start of the next row, the cursor shown, the settings as they were.
  EXPECT_EQ(shown.cursorColumn, 0);
  EXPECT_EQ(shown.cursorRow, 6);
  EXPECT_FALSE(shown.cursorHidden);
  EXPECT_TRUE(shown.settingsSame);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, WholeRunInPyte, ::testing::ValuesIn(kWholeRuns));

// A terminal of six rows: the screen, as tall, scrolls with every line past its bottom, and
// what scrolls off goes into the terminal's history.
TEST_F(InPyte, ATerminalThatScrolls) {
  PyteSteps steps;
  steps.Wait("vvedit x").Type("\r\r\r\r\r1.5\r").Wait("vvdit y").Type("2\r").Wait("q=7.64774661");
  steps.Type("\r");
  PyteRun shown = RunInPyte(UmovaCommand(), steps, 40, 6);
  ASSERT_TRUE(shown.ran) << shown.output;
  EXPECT_EQ(shown.exit, "0") << Shown(shown);
  EXPECT_EQ(Top(shown.rows, 5),
            (std::vector<std::string>{"1.5", "vvdit y", "2", "Ymova vukonyjetcja", "q=7.64774661"}))
      << Shown(shown);
  ASSERT_FALSE(shown.history.empty());
  EXPECT_EQ(shown.history.front(), "vvedit x");
}

// A terminal of one row shows the row being typed, then the result.
TEST_F(InPyte, ATerminalOfOneRow) {
  PyteSteps steps;
  steps.Sleep(300).Type("1.5").Wait("1.5").Type("\r2").Wait("2").Type("\r").Wait("q=7.64774661");
  PyteSteps end = steps;
  end.Type("\r");
  PyteRun shown = RunInPyte(UmovaCommand(), end, 40, 1);
  ASSERT_TRUE(shown.ran) << shown.output;
  EXPECT_EQ(shown.exit, "0") << Shown(shown);
  EXPECT_EQ(shown.output.find("timeout"), std::string::npos) << Shown(shown);
}

// A signal in the middle of a typed line, with the cursor hidden by an earlier program: the
// cursor is left shown at the start of the next row, for the shell's prompt.
TEST_F(InPyte, AnEndByASignalGivesTheCursorBackAtTheStartOfARow) {
  PyteSteps steps;
  steps.Wait("vvedit x").Type("1.5").Wait("1.5").Signal("TERM");
  PyteRun shown = RunInPyte("printf '\\033[?25l'; exec " + UmovaCommand(), steps);
  ASSERT_TRUE(shown.ran) << shown.output;
  EXPECT_EQ(shown.exit, "255");
  EXPECT_EQ(Top(shown.rows, 3), (std::vector<std::string>{"vvedit x", "1.5", ""})) << Shown(shown);
  EXPECT_EQ(shown.cursorColumn, 0);
  EXPECT_EQ(shown.cursorRow, 2);
  EXPECT_FALSE(shown.cursorHidden);
  EXPECT_TRUE(shown.settingsSame);
}

class InGnuScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    UMOVA_NEEDS_TERMINAL(GnuScreenSession::Installed(),
                         "GNU screen is not installed (Debian: screen)");
    UMOVA_NEEDS_TERMINAL(TmuxSession::Installed(), "tmux is not installed, to show GNU screen in");
  }
};

class WholeRunInGnuScreen : public InGnuScreen, public ::testing::WithParamInterface<WholeRun> {};

TEST_P(WholeRunInGnuScreen, ShowsEveryRowWhereItBelongs) {
  const WholeRun& run = GetParam();
  GnuScreenSession screen;
  ASSERT_TRUE(screen.StartCommand(UmovaCommand()));
  ASSERT_TRUE(screen.WaitForRow(0, "vvedit x")) << screen.ScreenText();
  screen.Stuff(std::string(run.x) + "\r");
  ASSERT_TRUE(screen.WaitForRow(2, "vvdit y")) << screen.ScreenText();
  screen.Stuff(std::string(run.y) + "\r");
  ASSERT_TRUE(screen.WaitForRow(5, run.ResultLine())) << screen.ScreenText();
  screen.Stuff("\r");
  int code = -1;
  ASSERT_TRUE(screen.WaitForExit(&code)) << screen.ScreenText();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Top(screen.Screen(), 6),
            (std::vector<std::string>{"vvedit x", run.x, "vvdit y", run.y, run.VerdictLine(),
                                      run.ResultLine()}))
      << screen.ScreenText();
  EXPECT_EQ(screen.SettingsAfter(), screen.SettingsBefore());
}

INSTANTIATE_TEST_SUITE_P(EveryRow, WholeRunInGnuScreen, ::testing::ValuesIn(kWholeRuns));

// Esc and a digit at once, and the break key, in GNU screen.
TEST_F(InGnuScreen, EscThenADigitAndTheBreakKey) {
  GnuScreenSession screen;
  ASSERT_TRUE(screen.StartCommand(UmovaCommand()));
  ASSERT_TRUE(screen.WaitForRow(0, "vvedit x")) << screen.ScreenText();
  screen.Stuff("12\x1b" "5\r");
  ASSERT_TRUE(screen.WaitForRow(2, "vvdit y")) << screen.ScreenText();
  EXPECT_EQ(Top(screen.Screen(), 2), (std::vector<std::string>{"vvedit x", "5"}));
  screen.Stuff("1");
  ASSERT_TRUE(screen.WaitForRow(3, "1")) << screen.ScreenText();
  screen.Stuff("\x03");
  int code = -1;
  ASSERT_TRUE(screen.WaitForExit(&code)) << screen.ScreenText();
  EXPECT_EQ(code, 255);
  EXPECT_EQ(Top(screen.Screen(), 4), (std::vector<std::string>{"vvedit x", "5", "vvdit y", "1^C"}))
      << screen.ScreenText();
  EXPECT_EQ(screen.SettingsAfter(), screen.SettingsBefore());
}

}  // namespace

}  // namespace umova::e2e
