// The whole program in a real terminal: every whole run of the calculation as the user sees
// it, the failures, and the break key at each wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_programs.h"
#include "support/whole_runs.h"
#include "terminal_run_end.h"
#include "tmux_test.h"

namespace umova::e2e {

using namespace test_support;

namespace {

class TerminalDialogue : public TmuxTest {
 protected:
  void StartUmova() {
    ASSERT_TRUE(tmux.Start(Umova()));
    ASSERT_TRUE(tmux.WaitForRow(0, "vvedit x")) << tmux.ScreenText();
    ASSERT_TRUE(tmux.WaitForCursor(0, 1)) << tmux.ScreenText();
  }
  // Types a line and Enter, and waits until the program has answered and the cursor stands
  // where the answer leaves it.
  void TypeLine(const std::string& text, int column, int row) {
    if (!text.empty()) tmux.SendLiteral(text);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForCursor(column, row)) << tmux.ScreenText();
  }
  // Types a line and Enter and lets the program end.
  void TypeLastLine(const std::string& text) {
    if (!text.empty()) tmux.SendLiteral(text);
    tmux.SendKeys({"Enter"});
  }
  void ExpectEndedWith(int expectedCode) { e2e::ExpectEndedWith(tmux, expectedCode); }
  // The rows from the top, up to the first of `count` rows.
  std::vector<std::string> Rows(std::size_t count) {
    std::vector<std::string> rows = tmux.Screen();
    rows.resize(count);
    return rows;
  }

  TmuxSession tmux;
};

class TerminalWholeRun : public TerminalDialogue, public ::testing::WithParamInterface<WholeRun> {};

TEST_P(TerminalWholeRun, ShowsPromptsTypedLinesVerdictAndResult) {
  const WholeRun& run = GetParam();
  StartUmova();
  TypeLine(run.x, 0, 3);
  ASSERT_TRUE(tmux.WaitForRow(2, "vvdit y")) << tmux.ScreenText();
  // The cursor waits right behind the number.
  TypeLine(run.y, static_cast<int>(run.ResultLine().size()), 5);
  ASSERT_TRUE(tmux.WaitForRow(5, run.ResultLine())) << tmux.ScreenText();
  tmux.SendKeys({"Enter"});
  ExpectEndedWith(0);
  std::vector<std::string> expected = {"vvedit x", run.x,           "vvdit y",
                                       run.y,      run.VerdictLine(), run.ResultLine()};
  EXPECT_EQ(Rows(6), expected) << tmux.ScreenText();
  // The shell goes on below: the cursor was left at the start of the next row.
  int column = -1;
  int row = -1;
  ASSERT_TRUE(tmux.Cursor(&column, &row));
  EXPECT_GE(row, 6) << tmux.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(EveryRow, TerminalWholeRun, ::testing::ValuesIn(kWholeRuns));

TEST_F(TerminalDialogue, AnOverflowShowsTheReportBelowTheTypedLines) {
  StartUmova();
  TypeLine("100", 0, 3);
  TypeLastLine("1");
  ExpectEndedWith(205);
  std::vector<std::string> rows = Rows(5);
  EXPECT_EQ(rows[0], "vvedit x");
  EXPECT_EQ(rows[1], "100");
  EXPECT_EQ(rows[2], "vvdit y");
  EXPECT_EQ(rows[3], "1");
  EXPECT_EQ(rows[4].rfind("Runtime error 205 at ", 0), 0u) << tmux.ScreenText();
  EXPECT_EQ(rows[4].size(), std::string("Runtime error 205 at 0000:0000.").size());
}

TEST_F(TerminalDialogue, TextTypedAtTheFinalWaitStandsAfterTheNumber) {
  StartUmova();
  TypeLine("1", 0, 3);
  TypeLine("1", 12, 5);
  ASSERT_TRUE(tmux.WaitForRow(5, "q=3.31192606")) << tmux.ScreenText();
  tmux.SendLiteral("ok");
  ASSERT_TRUE(tmux.WaitForRow(5, "q=3.31192606ok")) << tmux.ScreenText();
  tmux.SendKeys({"Enter"});
  ExpectEndedWith(0);
}

// Ctrl-C at each wait: "^C" where the cursor was, the next line, exit code 255, no report.
TEST_F(TerminalDialogue, TheBreakKeyAtEachWaitEndsWith255) {
  struct Case {
    std::vector<std::string> lines;  // typed before the break
    int breakRow;                    // the row the "^C" is on
    const char* breakRowText;
  };
  const Case cases[] = {
      {{}, 1, "^C"},
      {{"1.5"}, 3, "^C"},
      {{"1.5", "2"}, 5, "q=7.64774661^C"},
  };
  for (const Case& c : cases) {
    TmuxSession session;
    ASSERT_TRUE(session.Start(Umova()));
    ASSERT_TRUE(session.WaitForRow(0, "vvedit x")) << session.ScreenText();
    int row = 1;
    for (const std::string& line : c.lines) {
      ASSERT_TRUE(session.WaitForCursor(0, row)) << session.ScreenText();
      session.SendLiteral(line);
      session.SendKeys({"Enter"});
      row += 2;
    }
    ASSERT_TRUE(session.WaitForRow(c.breakRow - 1, c.lines.size() == 2 ? "Ymova vukonyjetcja"
                                                   : (c.lines.empty() ? "vvedit x" : "vvdit y")))
        << session.ScreenText();
    session.SendKeys({"C-c"});
    int code = -1;
    ASSERT_TRUE(session.WaitForExit(&code)) << session.ScreenText();
    EXPECT_EQ(code, 255);
    std::vector<std::string> rows = session.Screen();
    ASSERT_GT(rows.size(), static_cast<std::size_t>(c.breakRow + 1));
    EXPECT_EQ(rows[static_cast<std::size_t>(c.breakRow)], c.breakRowText) << session.ScreenText();
    EXPECT_EQ(session.ScreenText().find("Runtime error"), std::string::npos);
    EXPECT_EQ(session.SettingsAfter(), session.SettingsBefore());
  }
}

}  // namespace

}  // namespace umova::e2e
