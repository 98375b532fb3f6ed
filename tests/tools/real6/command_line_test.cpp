/*
 * Checks the converter's command line parser without running the converter. One test reads the
 * fields of accepted lines; the other compares the full error text for each line in a table, so a
 * changed wording fails too.
 */
#include "tools/real6/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace umova::converter::test {

namespace {

// The words are views of string literals, so operands that refer to the same characters outlive
// the vector passed here.
CommandLine Parse(std::vector<std::string_view> words) { return ParseCommandLine(words); }

TEST(CommandLineTest, CommandsOptionsAndOperands) {
  // Covers both ways of giving a value, as the next word and after "=", with options standing
  // between operands.
  CommandLine line = Parse({"decode", "--width", "8", "81", "--decimals=8", "00"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.command.action, Action::Decode);
  EXPECT_EQ(line.command.width, 8);
  EXPECT_EQ(line.command.decimals, 8);
  EXPECT_EQ(line.command.operands, (std::vector<std::string_view>{"81", "00"}));

  line = Parse({"--binary", "decode", "-", "data.dat"});
  ASSERT_EQ(line.error, "");
  EXPECT_TRUE(line.command.binary);
  EXPECT_EQ(line.command.operands, (std::vector<std::string_view>{"-", "data.dat"}));

  // One dash and a number is a value, not an option; after "--" everything is an operand.
  line = Parse({"encode", "-1.5", "--", "--2"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.command.operands, (std::vector<std::string_view>{"-1.5", "--2"}));

  // Help wins even after an unknown option.
  EXPECT_EQ(Parse({"decode", "--bogus", "-h"}).command.action, Action::Help);
  EXPECT_EQ(Parse({"--version"}).command.action, Action::Version);
  // After "--", "--help" is an ordinary operand and no longer asks for help.
  EXPECT_EQ(Parse({"decode", "--", "--help"}).command.operands.size(), 1u);
}

struct BadCase {
  std::vector<std::string_view> words;
  std::string error;
};

// 32768 is one past the largest value accepted. "+2" and "2x" show that a number must be digits
// only, without a sign or anything after it.
const BadCase BadCases[] = {
    {{}, "no command: decode or encode"},
    {{"--binary"}, "no command: decode or encode"},
    {{"convert", "1"}, "unknown command \"convert\": decode or encode"},
    {{"decode", "--wide", "8"}, "unknown option --wide"},
    {{"decode", "--width"}, "--width needs a number"},
    {{"decode", "--width", "-1"}, "--width takes a number from 0 to 32767, not \"-1\""},
    {{"decode", "--width=32768"}, "--width takes a number from 0 to 32767, not \"32768\""},
    {{"decode", "--decimals", "+2"}, "--decimals takes a number from 0 to 32767, not \"+2\""},
    {{"decode", "--decimals", "2x"}, "--decimals takes a number from 0 to 32767, not \"2x\""},
    {{"decode", "--binary=yes"}, "--binary takes no value"},
    {{"encode", "--width", "8", "1"}, "--width, --decimals and --exact are for decode"},
    {{"decode", "--exact", "--decimals", "2"},
     "--exact writes every digit and takes no --width or --decimals"},
    {{"decode", "81", "-"}, "\"-\" (standard input) stands alone, without values"},
};

TEST(CommandLineTest, TableOfBadCommandLines) {
  for (const BadCase& c : BadCases) EXPECT_EQ(Parse(c.words).error, c.error);
}

}  // namespace

}  // namespace umova::converter::test
