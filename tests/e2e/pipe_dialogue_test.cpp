// The whole program through pipes: exact bytes out, exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "built_programs.h"
#include "support/child_run.h"
#include "support/whole_runs.h"

namespace umova::e2e {

using namespace test_support;

namespace {

ChildRun RunUmova(const std::string& input) { return RunProgram(Umova(), input); }

// Used twice: first as a printf format, which fills in the number, then as a regular expression,
// in which the place is two groups of four hexadecimal digits.
const char kReport[] = "Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n";

std::string ReportPattern(int number) {
  char pattern[64];
  std::snprintf(pattern, sizeof pattern, kReport, number);
  return pattern;
}

TEST(PipeDialogue, EveryWholeRunGivesItsVerdictAndResult) {
  for (const auto& row : kWholeRuns) {
    // The third, empty line answers the final wait; its echo is the last CR LF of the expected
    // output.
    std::string input = std::string(row.x) + "\n" + row.y + "\n\n";
    std::string expected = std::string("vvedit x\r\n") + row.x + "\r\nvvdit y\r\n" + row.y +
                           "\r\n" + row.VerdictLine() + "\r\n" + row.ResultLine() + "\r\n";
    ChildRun run = RunUmova(input);
    EXPECT_TRUE(run.exited) << row.x << " " << row.y;
    EXPECT_EQ(run.exitCode, 0) << row.x << " " << row.y;
    EXPECT_EQ(run.output, expected) << row.x << " " << row.y;
  }
}

// The limit holds for the exponent's size, not its sign: -100 and -1000 stop as 100 and 1000 do.
// The pattern must match the whole output, so a verdict line before the report would fail the
// test.
TEST(PipeDialogue, AnExponentialOverflowStopsBeforeTheVerdict) {
  const char* const cases[][2] = {{"100", "1"}, {"-100", "1"}, {"1", "1000"}, {"1", "-1000"},
                                  {"1", "1.5e38"}, {"1.5e38", "1"}};
  for (const auto& c : cases) {
    std::string typed = std::string(c[0]) + "\r\nvvdit y\r\n" + c[1] + "\r\n";
    ChildRun run = RunUmova(std::string(c[0]) + "\n" + c[1] + "\n\n");
    EXPECT_EQ(run.exitCode, 205) << c[0] << " " << c[1];
    EXPECT_THAT(run.output, ::testing::MatchesRegex("vvedit x\r\n" + std::string(c[0]) +
                                                    "\r\nvvdit y\r\n" + c[1] + "\r\n" +
                                                    ReportPattern(205)))
        << c[0] << " " << c[1];
  }
}

TEST(PipeDialogue, ATextThatIsNoNumberStopsAfterTheFirstRead) {
  // "1,5" and "12abc" start with digits that would read as a number, but the whole word has to be
  // one. The prompt for y must not appear, although a line for it is waiting.
  for (const char* x : {"abc", "1,5", "12abc"}) {
    ChildRun run = RunUmova(std::string(x) + "\n2\n\n");
    EXPECT_EQ(run.exitCode, 106) << x;
    EXPECT_THAT(run.output,
                ::testing::MatchesRegex("vvedit x\r\n" + std::string(x) + "\r\n" + ReportPattern(106)))
        << x;
  }
}

TEST(PipeDialogue, TheSameErrorAtTheSameStatementHasTheSamePlaceOnEveryRun) {
  ChildRun first = RunUmova("abc\n");
  ChildRun second = RunUmova("abc\n");
  EXPECT_EQ(first.output, second.output);
  // The check after reading y is another statement, so another place.
  ChildRun later = RunUmova("1\nabc\n");
  // The last 12 characters are the place and the line's end: nine for hhhh:hhhh, then the full
  // stop, CR and LF.
  std::string firstPlace = first.output.substr(first.output.size() - 12);
  std::string laterPlace = later.output.substr(later.output.size() - 12);
  EXPECT_NE(firstPlace, laterPlace);
}

TEST(PipeDialogue, TheRestOfTheLineAfterANumberIsDropped) {
  // The 2 must not be taken as y: y comes from the next line, and q is the result for x=1, y=1.
  ChildRun run = RunUmova("1 2\n1\n\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "vvedit x\r\n1 2\r\nvvdit y\r\n1\r\nYmova vukonyjetcja\r\nq=3.31192606\r\n");
}

// Each line passed over is still echoed, but the prompt is not written again, so one prompt may be
// followed by several typed lines.
TEST(PipeDialogue, EmptyAndBlankLinesBeforeANumberArePassedOver) {
  // A tab is a control key the line editor drops, so its line is empty too.
  ChildRun run = RunUmova("\n   \n   1.5  \n\t\n2\n\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "vvedit x\r\n\r\n   \r\n   1.5  \r\nvvdit y\r\n\r\n2\r\n"
            "Ymova vukonyjetcja\r\nq=7.64774661\r\n");
}

TEST(PipeDialogue, BlanksAroundANumberDoNotChangeIt) {
  ChildRun bare = RunUmova("-5\n1\n\n");
  ChildRun padded = RunUmova("   -5  \n1\n\n");
  EXPECT_EQ(bare.exitCode, 0);
  EXPECT_EQ(padded.exitCode, 0);
  const std::string verdict = "Ymova ne vukonyjetcja\r\n";
  // The echoes differ by the blanks, so only the part from the verdict on is taken from the bare
  // run. With x=-5, below -2, that verdict is the failing one.
  std::size_t at = bare.output.find(verdict);
  ASSERT_NE(at, std::string::npos) << bare.output;
  EXPECT_EQ(padded.output, "vvedit x\r\n   -5  \r\nvvdit y\r\n1\r\n" + bare.output.substr(at));
}

// No line end follows q until Enter is typed, so the text lands right behind the last digit.
TEST(PipeDialogue, TextTypedAtTheFinalWaitIsEchoedAfterTheNumber) {
  ChildRun run = RunUmova("1.5\n2\nthanks\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661thanks\r\n");
}

TEST(PipeDialogue, InputThatEndsEarlyActsAsTheBreakKey) {
  // The input ends in turn before x, before y, at the final wait and inside a line. In the last
  // case the characters already typed are echoed before ^C.
  const char* const cases[][2] = {
      {"", "vvedit x\r\n^C\r\n"},
      {"1.5\n", "vvedit x\r\n1.5\r\nvvdit y\r\n^C\r\n"},
      {"1.5\n2\n", "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661^C\r\n"},
      {"1.5", "vvedit x\r\n1.5^C\r\n"},
  };
  for (const auto& c : cases) {
    ChildRun run = RunUmova(c[0]);
    EXPECT_EQ(run.exitCode, 255) << c[0];
    EXPECT_EQ(run.output, c[1]) << c[0];
  }
}

TEST(PipeDialogue, EditingKeysInThePipeEditTheLine) {
  // Backspace erases one character (echoed as BS, blank, BS); Ctrl-C is an ordinary key.
  ChildRun run = RunUmova("19\b.5\x03\n2\n\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "vvedit x\r\n19\b \b.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\n");
}

}  // namespace

}  // namespace umova::e2e
