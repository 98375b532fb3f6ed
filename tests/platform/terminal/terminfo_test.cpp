// The terminal's description: compiled terminfo entries, where they are looked for, and what
// they say of cursor addressing and erasing in colour.
#include "platform/terminal/terminfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_run.h"

namespace umova::terminal::test {

using test_support::ChildRun;
using test_support::RunInChild;

namespace {

// Generic, HardCopy and Bce are positions among an entry's flags, while Cup, Rmkx and Smkx are
// positions among its string offsets. The two sections count separately from 0, so the numbers
// must not be mixed.
constexpr std::size_t Generic = 6, HardCopy = 7, Bce = 28, Cup = 10, Rmkx = 88, Smkx = 89;

// A compiled entry with the given flags set and, when `cup`, cursor addressing; the keypad's
// mode strings where given.
struct Entry {
  // Positions of the flags to set. Bytes writes 30 flags, so a position of 30 or more would have
  // no effect.
  std::vector<std::size_t> flags;
  bool cup = true;
  // Selects the other magic number and doubles the space of the numbers section, which moves the
  // string offsets behind it.
  bool wideNumbers = false;
  int cupOffset = 0;  // -1 absent, -2 cancelled; 0: present
  // An empty keypadOn shortens the offsets to 12, which leaves out both keypad strings, even when
  // keypadOff is set.
  std::string keypadOn = "", keypadOff = "";
  std::string names = "test|a terminal for tests";  // with the header and 30 flags, of even length

  // Lays out the sections in the order a compiled entry has them: header, names, flags, padding,
  // numbers, string offsets and string table. The table is built first because the header states
  // its size and the offsets point into it.
  std::vector<std::uint8_t> Bytes() const {
    const std::size_t flagCount = 30, numberCount = 3;
    // Twelve offsets reach just past Cup at 10, and ninety are needed to reach Smkx at 89.
    const std::size_t stringCount = keypadOn.empty() ? 12 : 90;
    std::vector<std::uint8_t> out;
    auto shortValue = [&out](unsigned v) {
      // The low byte goes first, and the casts drop what lies above 16 bits.
      out.push_back(static_cast<std::uint8_t>(v));
      out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::string cupString = "\x1b[%i%p1%d;%p2%dH";
    std::string table = cupString + '\0';
    // Offsets count from the start of the table. The cursor string takes 16 bytes and its NUL one,
    // so keypadOn starts at 17; with a seven-byte keypadOn and its NUL, keypadOff starts at 25.
    const std::size_t smkxAt = table.size();
    table += keypadOn + '\0';
    const std::size_t rmkxAt = table.size();
    table += keypadOff + '\0';
    // The octal magic numbers come out as the bytes 1E 02 for 32-bit numbers and 1A 01 for 16-bit
    // ones.
    shortValue(wideNumbers ? 01036 : 0432);
    // The size of the names counts their closing NUL.
    shortValue(static_cast<unsigned>(names.size() + 1));
    shortValue(flagCount);
    shortValue(numberCount);
    shortValue(static_cast<unsigned>(stringCount));
    shortValue(static_cast<unsigned>(table.size()));
    out.insert(out.end(), names.begin(), names.end());
    out.push_back(0);
    for (std::size_t i = 0; i < flagCount; ++i) {
      bool set = false;
      for (std::size_t f : flags) set = set || f == i;
      out.push_back(set ? 1 : 0);
    }
    // The padding depends on what has been written so far. The default names give 12 + 26 + 30 =
    // 68 bytes and need none.
    if (out.size() % 2 != 0) out.push_back(0);
    // A wide number is written as two shorts, so three numbers take 12 bytes instead of 6. The
    // tests do not look at their values, just at whether what follows is found.
    for (std::size_t i = 0; i < numberCount * (wideNumbers ? 2 : 1); ++i) shortValue(80);
    for (std::size_t i = 0; i < stringCount; ++i) {
      if (i == Cup && cup) {
        // Offset 0 is the cursor string at the head of the table. A negative value wraps into 16
        // bits: -1 becomes FFFF for absent and -2 becomes FFFE for cancelled.
        shortValue(cupOffset == 0 ? 0 : static_cast<unsigned>(0x10000 + cupOffset));
      } else if (i == Smkx || i == Rmkx) {
        shortValue(static_cast<unsigned>(i == Smkx ? smkxAt : rmkxAt));
      } else {
        // Cup lands here too when cup is false, so it is then marked absent like the other
        // strings.
        shortValue(0xFFFF);
      }
    }
    out.insert(out.end(), table.begin(), table.end());
    return out;
  }
};

TerminalAbilities Parse(const std::vector<std::uint8_t>& bytes, bool* ok) {
  TerminalAbilities abilities;
  *ok = ParseTerminfo(bytes.data(), bytes.size(), &abilities);
  return abilities;
}

TEST(Terminfo, ReadsCursorAddressingAndErasingInColour) {
  struct Case {
    const char* name;
    Entry entry;
    bool movesCursor, backgroundErase;
  };
  // The generic and hard-copy entries do have cursor addressing, so their expected false comes
  // from the flag alone. The cancelled case keeps cup true and passes -2 as the offset.
  const Case cases[] = {
      {"xterm-like", Entry{{Bce}}, true, true},
      {"without bce", Entry{{}}, true, false},
      {"no cursor addressing", Entry{{Bce}, false}, false, true},
      {"cursor addressing cancelled", Entry{{}, true, false, -2}, false, false},
      {"a generic type", Entry{{Generic}}, false, false},
      {"hard copy", Entry{{HardCopy}}, false, false},
      {"32-bit numbers", Entry{{Bce}, true, true}, true, true},
  };
  for (const Case& c : cases) {
    bool ok = false;
    TerminalAbilities abilities = Parse(c.entry.Bytes(), &ok);
    EXPECT_TRUE(ok) << c.name;
    EXPECT_EQ(abilities.movesCursor, c.movesCursor) << c.name;
    EXPECT_EQ(abilities.backgroundErase, c.backgroundErase) << c.name;
  }
}

// The numbers start on an even byte: after a header, names and flags of odd length, one byte
// is skipped, and every offset after it is read from its place.
TEST(Terminfo, ReadsTheKeypadsModesWhereverTheNumbersStart) {
  // The first names end the flags at byte 68, which is even. With the second, 12 + 9 + 30 = 51, so
  // a padding byte moves the numbers to 52.
  for (const char* names : {"test|a terminal for tests", "test|odd"}) {
    Entry entry{{Bce}};
    entry.keypadOn = "\x1b[?1h\x1b=";
    entry.keypadOff = "\x1b[?1l\x1b>";
    entry.names = names;
    bool ok = false;
    TerminalAbilities abilities = Parse(entry.Bytes(), &ok);
    ASSERT_TRUE(ok) << names;
    EXPECT_TRUE(abilities.movesCursor) << names;
    EXPECT_TRUE(abilities.backgroundErase) << names;
    EXPECT_STREQ(abilities.keypadOn, "\x1b[?1h\x1b=") << names;
    EXPECT_STREQ(abilities.keypadOff, "\x1b[?1l\x1b>") << names;
  }
}

// Only plain strings that fit are mode strings: none with parameters, padding or control codes.
TEST(Terminfo, KeypadModesThatAreNoPlainStringsAreLeftOut) {
  // These break the rule in turn by a parameter, a padding delay, a carriage return and a length
  // of 26 bytes.
  const char* const bad[] = {"\x1b[%p1%dh", "\x1b=$<5>", "\x1b=\r",
                             "\x1b[?1h\x1b=\x1b[?1h\x1b=\x1b[?1h\x1b=\x1b[?1h"};  // too long
  for (const char* modes : bad) {
    Entry entry{{}};
    entry.keypadOn = modes;
    // The second string stays valid, to show that leaving out one does not drop the other.
    entry.keypadOff = "\x1b>";
    bool ok = false;
    TerminalAbilities abilities = Parse(entry.Bytes(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_STREQ(abilities.keypadOn, "") << modes + 1;
    EXPECT_STREQ(abilities.keypadOff, "\x1b>");
  }
  // An entry without them has none; without an entry, a terminal has VT100's.
  bool ok = false;
  // Parse starts from a default object, which already holds VT100's string, so the parser has to
  // replace that with an empty one.
  EXPECT_STREQ(Parse(Entry{{}}.Bytes(), &ok).keypadOn, "");
  EXPECT_STREQ(TerminalAbilities{}.keypadOn, "\x1b=");
}

TEST(Terminfo, RefusesWhatIsNoEntry) {
  // The flags of this entry fill bytes 38 to 67, so its first 60 bytes end among them, with the
  // numbers, offsets and strings all missing. The last broken input has a full header with the
  // right magic number, but sizes that its 12 bytes cannot hold.
  std::vector<std::uint8_t> whole = Entry{{Bce}}.Bytes();
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      {0x1A, 0x01, 0x05},                                           // the header cut off
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + 60),  // the offsets cut off
      {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n', 'x', 'y', 'z'},
      {0x1A, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
  };
  for (const auto& bytes : broken) {
    bool ok = true;
    Parse(bytes, &ok);
    EXPECT_FALSE(ok) << bytes.size() << " bytes";
  }
}

// The entries this system has, where it has them.
TEST(Terminfo, ReadsTheSystemsOwnEntries) {
  const char* const directories[] = {"/lib/terminfo", "/usr/share/terminfo"};
  struct Known {
    const char* name;
    bool movesCursor, backgroundErase;
  };
  int found = 0;
  for (const Known& k : {Known{"xterm", true, true}, Known{"screen", true, false},
                         Known{"linux", true, true},
                         Known{"vt100", true, false}, Known{"dumb", false, false}}) {
    std::string path;
    for (const char* d : directories) {
      std::string candidate = std::string(d) + "/" + k.name[0] + "/" + k.name;
      // The path just tells whether the system has the entry at all. LookUpTerminal then searches
      // both directories itself.
      if (path.empty() && access(candidate.c_str(), R_OK) == 0) path = candidate;
    }
    if (path.empty()) continue;
    ++found;
    TerminalAbilities abilities = LookUpTerminal(k.name, directories, 2);
    EXPECT_EQ(abilities.movesCursor, k.movesCursor) << k.name;
    EXPECT_EQ(abilities.backgroundErase, k.backgroundErase) << k.name;
    if (std::string(k.name) == "xterm" || std::string(k.name) == "screen") {
      EXPECT_STREQ(abilities.keypadOn, "\x1b[?1h\x1b=") << k.name;
      EXPECT_STREQ(abilities.keypadOff, "\x1b[?1l\x1b>") << k.name;
    }
  }
  // A run that compared nothing is reported as skipped, not as passed.
  if (found == 0) GTEST_SKIP() << "no terminfo entries on this system";
}

class TerminfoLookUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/umova-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  // rm removes a symbolic link itself and not its target, so a link to a device can be left below
  // the root.
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0); }

  // Writes `entry` as `relative` (say "first/t/test") below the root.
  void Write(const std::string& relative, const Entry& entry) {
    std::string path = root + "/" + relative;
    // Creates each parent folder in turn, for "first/t/test" first and then first/t. The result of
    // mkdir is ignored because a folder may be there from an earlier call.
    for (std::size_t slash = root.size() + 1; (slash = path.find('/', slash)) != std::string::npos; ++slash) {
      mkdir(path.substr(0, slash).c_str(), 0700);
    }
    std::vector<std::uint8_t> bytes = entry.Bytes();
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // look-up reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  std::string Dir(const std::string& name) const { return root + "/" + name; }

  std::string root;
};

TEST_F(TerminfoLookUp, TheFirstDirectoryWithAnEntryWins) {
  // The two entries called test differ in both abilities, so the result tells which one was read.
  Write("first/t/test", Entry{{}, false});
  Write("second/t/test", Entry{{Bce}});
  Write("second/68/hexed", Entry{{Bce}});  // 68h: the code of its first letter
  const std::string empty = Dir("none"), first = Dir("first"), second = Dir("second");
  // The first folder does not exist, and the search has to go on past it.
  const char* const both[] = {empty.c_str(), first.c_str(), second.c_str()};
  EXPECT_FALSE(LookUpTerminal("test", both, 3).movesCursor);
  EXPECT_TRUE(LookUpTerminal("test", both + 2, 1).backgroundErase);
  EXPECT_TRUE(LookUpTerminal("hexed", both, 3).backgroundErase);  // the hexadecimal form
}

TEST_F(TerminfoLookUp, WithoutAnEntryOnlyDumbCannotMoveTheCursor) {
  Write("dir/e/evil", Entry{{}, false});
  // TERM=.hidden would name dir/./.hidden, a hidden file of the folder itself.
  Write("dir/.hidden", Entry{{}, false});
  // 2e is the code of the dot, so the hexadecimal form would lead to this file as well.
  Write("dir/2e/.hidden", Entry{{}, false});
  const std::string dir = Dir("dir");
  const char* const dirs[] = {dir.c_str()};
  EXPECT_FALSE(LookUpTerminal("dumb", dirs, 1).movesCursor);
  // The planted entries cannot move the cursor, so a true here means that none was read. The name
  // with two dots would otherwise lead back into dir and reach evil.
  for (const char* name : {"unknown-terminal", "", "../dir/e/evil", "e/evil", ".hidden"}) {
    TerminalAbilities abilities = LookUpTerminal(name, dirs, 1);
    EXPECT_TRUE(abilities.movesCursor) << name;
    EXPECT_FALSE(abilities.backgroundErase) << name;
  }
  // A null name is treated like an unknown terminal.
  EXPECT_TRUE(LookUpTerminal(nullptr, dirs, 1).movesCursor);
}

// A FIFO or a terminal device where an entry should be is passed over at once, not waited on.
TEST_F(TerminfoLookUp, OnlyRegularFilesAreEntries) {
  // Without cursor addressing these entries give 0, whereas finding no entry would give 1. The
  // output therefore shows that the search went on to the second folder.
  Write("second/f/fifo", Entry{{}, false});
  Write("second/t/tty", Entry{{}, false});
  mkdir(Dir("first").c_str(), 0700);
  mkdir(Dir("first/f").c_str(), 0700);
  mkdir(Dir("first/t").c_str(), 0700);
  // Opening a FIFO for reading normally blocks until something opens it for writing.
  ASSERT_EQ(mkfifo(Dir("first/f/fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/tty", Dir("first/t/tty").c_str()), 0);
  const std::string first = Dir("first"), second = Dir("second");
  // The look-ups run in a child so that the alarm ends that process and not the whole test run.
  ChildRun run = RunInChild([&first, &second] {
    alarm(5);  // a look-up that waits is killed by it
    const char* const dirs[] = {first.c_str(), second.c_str()};
    std::printf("%d%d", LookUpTerminal("fifo", dirs, 2).movesCursor ? 1 : 0,
                LookUpTerminal("tty", dirs, 2).movesCursor ? 1 : 0);
    // Buffered output is written out here, so it does not depend on how the child ends.
    std::fflush(stdout);
  });
  EXPECT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.output, "00");  // both found in the second folder
}

// However many folders TERMINFO_DIRS names, all are searched, and the system's after them.
TEST_F(TerminfoLookUp, AnyNumberOfFolders) {
  std::string list;
  // None of these 40 folders exists, so the entry is in the 41st. Were the list cut short, the
  // unknown terminal would count as able to move the cursor and the check below would fail.
  for (int i = 0; i < 40; ++i) list += Dir("none" + std::to_string(i)) + ":";
  Write("last/l/late", Entry{{}, false});
  setenv("TERMINFO_DIRS", (list + Dir("last")).c_str(), 1);
  // A TERMINFO inherited from the caller would add another place to search.
  unsetenv("TERMINFO");
  setenv("TERM", "late", 1);
  EXPECT_FALSE(TerminalAbilitiesFromEnvironment().movesCursor);
  // The test's own folders hold no xterm, so it has to come from the system's, and the check is
  // made just where one is installed.
  if (access("/usr/share/terminfo/x/xterm", R_OK) == 0 ||
      access("/lib/terminfo/x/xterm", R_OK) == 0) {
    setenv("TERM", "xterm", 1);
    EXPECT_TRUE(TerminalAbilitiesFromEnvironment().backgroundErase);
  }
  // The environment belongs to the process and outlasts the fixture, so it is cleared for the
  // tests that follow.
  unsetenv("TERMINFO_DIRS");
  unsetenv("TERM");
}

TEST_F(TerminfoLookUp, FromTheEnvironmentAsNcursesLooks) {
  Write("own/t/test", Entry{{Bce}});
  Write("listed/o/other", Entry{{}, false});
  const std::string own = Dir("own"), listed = Dir("listed");
  setenv("TERMINFO", own.c_str(), 1);
  // The two colons leave an empty item in the list, which must not end the search before the last
  // folder.
  setenv("TERMINFO_DIRS", (Dir("none") + "::" + listed).c_str(), 1);
  setenv("TERM", "test", 1);
  EXPECT_TRUE(TerminalAbilitiesFromEnvironment().backgroundErase);
  // TERMINFO is still set but its folder has no such entry, so the search must go on to
  // TERMINFO_DIRS.
  setenv("TERM", "other", 1);
  EXPECT_FALSE(TerminalAbilitiesFromEnvironment().movesCursor);
  unsetenv("TERMINFO");
  unsetenv("TERMINFO_DIRS");
  setenv("TERM", "dumb", 1);
  EXPECT_FALSE(TerminalAbilitiesFromEnvironment().movesCursor);
  unsetenv("TERM");
  // With TERM unset the result is that of an unknown terminal, not that of dumb.
  EXPECT_TRUE(TerminalAbilitiesFromEnvironment().movesCursor);
}

}  // namespace

}  // namespace umova::terminal::test
