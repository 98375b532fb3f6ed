// umova --help, -h and --version: an answer on standard output and exit 0, before anything
// of the dialogue; any other argument changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_programs.h"
#include "support/child_run.h"
#include "terminal_run_end.h"
#include "tmux_test.h"

namespace umova::e2e {

using test_support::CommandRun;
using test_support::RunCommand;

namespace {

const char* const Transcript =
    "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\n";

TEST(UsageThroughPipes, HelpAndVersionAnswerAndEnd) {
  CommandRun help = RunCommand(Umova(), {"--help"}, "1.5\n2\n\n");
  EXPECT_EQ(help.run.exitCode, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_EQ(help.run.output.rfind("Usage: umova\n", 0), 0u) << help.run.output;
  for (const char* part : {"Keys while a line is typed:", "Exit status:", "man umova"}) {
    EXPECT_NE(help.run.output.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(help.run.output.find('\r'), std::string::npos);  // no dialogue, no screen
  EXPECT_EQ(help.run.output.find('\x1b'), std::string::npos);

  CommandRun shortHelp = RunCommand(Umova(), {"-h"});
  EXPECT_EQ(shortHelp.run.exitCode, 0);
  EXPECT_EQ(shortHelp.run.output, help.run.output);

  CommandRun version = RunCommand(Umova(), {"--version"}, "1.5\n2\n\n");
  EXPECT_EQ(version.run.exitCode, 0);
  EXPECT_EQ(version.errors, "");
  EXPECT_EQ(version.run.output, "umova " UMOVA_VERSION "\n");
}

// Only the first argument is looked at, and only those three words: everything else runs the
// dialogue as it always did.
TEST(UsageThroughPipes, AnyOtherArgumentIsLeftAlone) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"--frobnicate"}, {"x", "--help"}, {"-help"}, {"--Help"}, {"-hv"}, {"--version=1"}, {""}};
  for (const auto& arguments : commandLines) {
    CommandRun run = RunCommand(Umova(), arguments, "1.5\n2\n\n");
    EXPECT_EQ(run.run.exitCode, 0) << arguments[0];
    EXPECT_EQ(run.run.output, Transcript) << arguments[0];
  }
}

TEST(UsageThroughPipes, AnAnswerThatCannotBeWrittenIsAFailure) {
  for (const char* word : {"--help", "--version"}) {
    CommandRun run = RunCommand(Umova(), {word}, "", "/dev/full");
    EXPECT_EQ(run.run.exitCode, 255) << word;
    EXPECT_EQ(run.errors, "umova: cannot write to standard output: No space left on device\n");
  }
}

class UsageInATerminal : public TmuxTest {};

// In a terminal the answer is plain lines below what stood there: no clearing, no cursor
// movement, no change of the terminal's settings.
TEST_F(UsageInATerminal, LeavesTheScreenAndTheSettingsAsTheyWere) {
  for (const char* word : {"--help", "--version"}) {
    TmuxSession tmux;
    tmux.RecordOutput();
    ASSERT_TRUE(tmux.StartCommand("echo before; '" + Umova() + "' " + word, 80, 60));
    ExpectEndedWith(tmux, 0);
    std::vector<std::string> rows = tmux.Screen();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "before") << tmux.ScreenText();
    EXPECT_EQ(rows[1].rfind(word == std::string("--help") ? "Usage: umova" : "umova ", 0), 0u)
        << tmux.ScreenText();
    EXPECT_EQ(tmux.Output().find('\x1b'), std::string::npos) << word;
  }
}

}  // namespace

}  // namespace umova::e2e
