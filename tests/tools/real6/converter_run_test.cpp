// The converter as a user runs it: the built program, its arguments, its standard input, its
// output, its messages and its exit code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "umova/real6.h"

namespace umova::converter::test {

using namespace test_support;

namespace {

// Both fixtures hold raw six-byte records with nothing between them. The first has 36 bytes, six
// whole records; the second has 16, two whole records and four bytes of a third, which is where
// the offset 12 in the partial-record test comes from.
const std::string Records = std::string(UMOVA_REAL6_FIXTURES) + "/records.dat";
const std::string Partial = std::string(UMOVA_REAL6_FIXTURES) + "/partial.dat";

// With `outputFile` left null, the tests read the program's output from the result; with a path,
// the output goes to that file.
CommandRun Real6(const std::vector<std::string>& arguments, const std::string& input = "",
                 const char* outputFile = nullptr) {
  return RunCommand(UMOVA_REAL6_PATH, arguments, input, outputFile);
}

// Opened in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error, so callers must check the size or the contents.
std::string FileContents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// The six records of records.dat: 1, 1/3, -2, a zero with other bytes set, the largest value
// and -2^-128.
struct DecodeCase {
  // Placed between `decode --binary` and the fixture's path.
  std::vector<std::string> options;
  std::string output;
};

// The first entry must stay the one without options, because the standard input test compares with
// `FixtureCases[0]`. The width is a minimum where decimals are given: with width 12 and 8
// decimals, 1 becomes "  1.00000000", while the largest value runs past 12 characters uncut. A
// tiny negative value keeps its sign when it rounds to zero, hence "-0".
const DecodeCase FixtureCases[] = {
    {{},
     " 1.0000000000E+00\n 3.3333333333E-01\n-2.0000000000E+00\n 0.0000000000E+00\n"
     " 1.7014118346E+38\n-2.9387358771E-39\n"},
    {{"--width", "12", "--decimals", "8"},
     "  1.00000000\n  0.33333333\n -2.00000000\n  0.00000000\n"
     "170141183460000000000000000000000000000.00000000\n -0.00000000\n"},
    {{"--width=8"}, " 1.0E+00\n 3.3E-01\n-2.0E+00\n 0.0E+00\n 1.7E+38\n-2.9E-39\n"},
    {{"--decimals", "0"}, "1\n0\n-2\n0\n170141183460000000000000000000000000000\n-0\n"},
    {{"--exact"},
     "1\n0.33333333333348491578362882137298583984375\n-2\n0\n"
     "170141183460314489226776631181521715200\n"
     "-0.00000000000000000000000000000000000000293873587705571876992184134305561419454666389193"
     "021880377187926569604314863681793212890625\n"},
};

TEST(ConverterRunTest, DecodesTheFixtureAsUmovaWritesIt) {
  for (const DecodeCase& c : FixtureCases) {
    std::vector<std::string> arguments{"decode", "--binary"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(Records);
    CommandRun run = Real6(arguments);
    EXPECT_EQ(run.run.output, c.output) << c.options.size();
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.run.exitCode, 0);
  }
}

TEST(ConverterRunTest, BinaryRecordsComeFromStandardInputToo) {
  std::string records = FileContents(Records);
  // Six records of six bytes. A missing fixture would read as empty, and this stops the test
  // before it is fed to the program.
  ASSERT_EQ(records.size(), 36u);
  // No file name and "-" must both mean standard input.
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"decode", "--binary"}, {"decode", "--binary", "-"}}) {
    CommandRun run = Real6(arguments, records);
    EXPECT_EQ(run.run.output, FixtureCases[0].output);
    EXPECT_EQ(run.run.exitCode, 0);
  }
}

TEST(ConverterRunTest, APartialRecordAtTheEndIsABadValueWithItsOffset) {
  CommandRun run = Real6({"decode", "--binary", Partial});
  EXPECT_EQ(run.run.output, " 1.0000000000E+00\n 3.3333333333E-01\n");
  EXPECT_EQ(run.errors, "real6: " + Partial +
                            ": a partial record of 4 bytes (a record is six bytes) at offset 12\n");
  EXPECT_EQ(run.run.exitCode, 1);

  // Seven bytes are one record and one byte over, so the offset is 6. This also covers the
  // singular "byte" and the name used when there is no file.
  run = Real6({"decode", "--binary"}, FileContents(Partial).substr(0, 7));
  EXPECT_EQ(run.errors,
            "real6: standard input: a partial record of 1 byte (a record is six bytes) at offset "
            "6\n");
  EXPECT_EQ(run.run.exitCode, 1);
}

// Records that reach the program in pieces (a pipe delivers its own block sizes, which are no
// multiple of six) and fill many blocks come out whole and in order.
TEST(ConverterRunTest, ALongStreamOfRecordsComesOutWholeAndInOrder) {
  constexpr int Count = 40000;
  std::string records;
  std::string expected;
  for (int i = 0; i < Count; ++i) {
    // The values rise from -40000 in steps of 7919 to 316712081, which fits an `int`. No two are
    // equal, so a record lost, repeated or moved changes the output.
    umova::Real6 v = umova::FromInteger(i * 7919 - Count);
    records.append(reinterpret_cast<const char*>(v.Bytes().data()), 6);
    expected += umova::RealToText(v) + "\n";
  }
  // `mkstemp` writes the final name over the X's, so this must be a writable array. Only the name
  // is needed afterwards, so the descriptor is closed at once.
  char path[] = "/tmp/real6-outputXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  CommandRun run = Real6({"decode", "--binary"}, records, path);
  std::string output = FileContents(path);
  std::remove(path);
  EXPECT_EQ(run.run.exitCode, 0);
  // The sizes are compared first for a short, readable failure. The contents are compared inside
  // `EXPECT_TRUE` so that a mismatch does not print both long strings.
  EXPECT_EQ(output.size(), expected.size());
  EXPECT_TRUE(output == expected);
}

// `input` is what the program gets on standard input, and `errors` is its whole error output,
// compared exactly. In the table, exit code 1 goes with bad values or files and 2 with a wrong
// command line.
struct RunCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
  std::string errors;
  int exitCode;
};

// Values written before a bad one stay in the output. Arguments are counted from 1, but standard
// input is located by an offset from 0: in "81 000" the bad word starts at 3. In "1e$A" the
// exponent is hexadecimal, so the value is 1e10. The expected binary output needs its explicit
// length of 12, as a plain literal would end at its first zero byte.
const RunCase RunCases[] = {
    {"hex bytes", {"decode", "81", "00", "00", "00", "00", "00"}, "", " 1.0000000000E+00\n", "", 0},
    {"hex bytes run together, two values",
     {"decode", "810000000000", "7f", "ab", "AA", "aa", "aa", "2A"}, "",
     " 1.0000000000E+00\n 3.3333333333E-01\n", "", 0},
    {"a word of one digit is a byte", {"decode", "81", "0", "0", "0", "0", "0"}, "",
     " 1.0000000000E+00\n", "", 0},
    {"hex bytes from standard input", {"decode"}, "81 00 00\n00 00 00\n\t82 00 00 00 00 80",
     " 1.0000000000E+00\n-2.0000000000E+00\n", "", 0},
    {"hex bytes from -", {"decode", "--exact", "-"}, "8000000000 00", "0.5\n", "", 0},
    {"a partial record of hex bytes", {"decode", "81", "00", "00", "00", "00", "00", "81"}, "",
     " 1.0000000000E+00\n",
     "real6: the bytes end with a partial record of 1 byte (a record is six bytes)\n", 1},
    {"a word that is not hexadecimal", {"decode", "81", "0x00"}, "", "",
     "real6: value 2: not hexadecimal bytes: \"0x00\"\n", 1},
    {"an empty word", {"decode", "81", ""}, "", "", "real6: value 2: not hexadecimal bytes: \"\"\n", 1},
    {"an odd number of digits", {"decode"}, "81 000", "",
     "real6: standard input at offset 3: not hexadecimal bytes: \"000\"\n", 1},
    {"encode", {"encode", "3.99", "-2", "1e$A"}, "",
     "82 C3 F5 28 5C 7F\n82 00 00 00 00 80\nA2 00 00 F9 02 15\n", "", 0},
    {"encode from standard input", {"encode"}, "  3.99\n\n.5\r\n",
     "82 C3 F5 28 5C 7F\n80 00 00 00 00 00\n", "", 0},
    {"encode, binary", {"encode", "--binary", "1", "-2"}, "",
     std::string("\x81\0\0\0\0\0\x82\0\0\0\0\x80", 12), "", 0},
    {"a text that is not a number", {"encode", "1", "abc", "2"}, "", "81 00 00 00 00 00\n",
     "real6: value 2: \"abc\" is not a number, or its value is out of range\n", 1},
    {"a number that overflows", {"encode", "2e38"}, "", "",
     "real6: value 1: \"2e38\" is not a number, or its value is out of range\n", 1},
    {"characters behind the number", {"encode"}, "1 3.99x", "81 00 00 00 00 00\n",
     "real6: standard input at offset 2: \"3.99x\" is not a number: the number \"3.99\" ends "
     "before \"x\"\n",
     1},
    {"no command", {}, "", "", "real6: no command: decode or encode\nreal6: see real6 --help\n", 2},
    {"an unknown option", {"decode", "--hex", "81"}, "", "",
     "real6: unknown option --hex\nreal6: see real6 --help\n", 2},
    {"a file that is not there", {"decode", "--binary", "/nonexistent/data.dat"}, "", "",
     "real6: cannot open /nonexistent/data.dat: No such file or directory\n", 1},
};

TEST(ConverterRunTest, TableOfRuns) {
  for (const RunCase& c : RunCases) {
    CommandRun run = Real6(c.arguments, c.input);
    // All rows share these lines, so the name is what tells which one failed.
    EXPECT_EQ(run.run.output, c.output) << c.name;
    EXPECT_EQ(run.errors, c.errors) << c.name;
    EXPECT_EQ(run.run.exitCode, c.exitCode) << c.name;
  }
}

TEST(ConverterRunTest, EncodedValuesDecodeBackToTheirText) {
  CommandRun encoded = Real6({"encode", "3.99", "-0.5", "1E20"});
  ASSERT_EQ(encoded.run.exitCode, 0);
  // The encoder's hex lines go in as standard input without `--binary`. Two decimals hide the
  // rounding of the six-byte form, in which 3.99 is not exact.
  CommandRun decoded = Real6({"decode", "--decimals", "2"}, encoded.run.output);
  EXPECT_EQ(decoded.run.output, "3.99\n-0.50\n100000000000000000000.00\n");
}

// `text` as one word of the shell, whatever it holds (a build folder's path may have blanks).
std::string ShellWord(const std::string& text) {
  // Inside single quotes the shell treats only the quote itself as special, so each one closes the
  // word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// Every example of the help is run as it stands, in a scratch folder, with real6 on the path,
// and must write what the help shows.
TEST(ConverterRunTest, EveryExampleOfTheHelpWritesWhatItShows) {
  CommandRun help = Real6({"--help"});
  ASSERT_EQ(help.run.exitCode, 0);
  const std::string& text = help.run.output;
  ASSERT_NE(text.find("Exit status:"), std::string::npos);
  std::size_t examples = text.find("Examples:\n");
  ASSERT_NE(examples, std::string::npos);

  char folder[] = "/tmp/real6-examplesXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string bin = UMOVA_REAL6_PATH;
  // The program's folder comes first, so the built real6 is found before an installed one. This
  // needs a slash in `UMOVA_REAL6_PATH` and `PATH` set in the environment.
  std::string path = bin.substr(0, bin.rfind('/')) + ":" + std::getenv("PATH");
  std::istringstream lines(text.substr(examples));
  std::vector<std::pair<std::string, std::string>> runs;  // command, what it shows
  // A line starting with "  $ " opens a new example, and longer lines after it are its output,
  // less their two-space indent. Blank lines and anything before the first command are skipped.
  // Reading goes on to the end of the help, so text after the examples would count as output of
  // the last one.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  $ ", 0) == 0) {
      runs.emplace_back(line.substr(4), "");
    } else if (!runs.empty() && line.size() > 2) {
      runs.back().second += line.substr(2) + "\n";
    }
  }
  // Without a minimum, a change in the help's layout could leave the list empty and the loop below
  // would pass without running anything.
  ASSERT_GE(runs.size(), 5u);
  for (const auto& [command, shown] : runs) {
    // The command is left unquoted so the shell interprets it as a user's would. All examples run
    // in order in one folder, so a later one can read a file an earlier one wrote.
    std::string script =
        "cd " + ShellWord(folder) + " && PATH=" + ShellWord(path) + " && " + command;
    CommandRun run = RunCommand("/bin/sh", {"-c", script});
    EXPECT_EQ(run.run.output, shown) << command;
    EXPECT_EQ(run.errors, "") << command;
    EXPECT_EQ(run.run.exitCode, 0) << command;
  }
  // `rmdir` removes only an empty folder, so an example that leaves another file behind needs its
  // own removal here.
  std::remove((std::string(folder) + "/data.dat").c_str());
  rmdir(folder);
  EXPECT_EQ(Real6({"--version"}).run.output.rfind("real6 (umova) ", 0), 0u);
}

TEST(ConverterRunTest, OutputThatCannotBeWrittenIsAFailure) {
  // On Linux, /dev/full opens normally but fails each write with "no space left". Output this
  // short may sit in a buffer until the end, so the program has to notice a failure of the last
  // flush too.
  CommandRun run = Real6({"decode", "--binary", Records}, "", "/dev/full");
  EXPECT_EQ(run.errors, "real6: cannot write the output: No space left on device\n");
  EXPECT_EQ(run.run.exitCode, 1);
}

}  // namespace

}  // namespace umova::converter::test
