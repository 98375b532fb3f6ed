// The terminal front ends and the terminal's settings on a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "platform/terminal/dumb_screen_front_end.h"
#include "platform/terminal/key_front_end.h"
#include "platform/terminal/screen_front_end.h"
#include "platform/terminal/start_query.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/tty.h"
#include "support/vt_model.h"

namespace umova::terminal::test {

using namespace pc;

namespace {

// A pseudo-terminal: the program's side (slave) and the terminal's (master).
class Pty {
 public:
  explicit Pty(int columns = 80, int rows = 25) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ok = openpty(&master, &slave, nullptr, nullptr, &size) == 0;
  }
  ~Pty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  void Type(const std::string& bytes) const {
    if (bytes.empty()) return;
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the program sent to the terminal within `ms`.
  std::string Shown(int ms = 100) const {
    std::string out;
    pollfd readable{master, POLLIN, 0};
    while (poll(&readable, 1, ms) > 0) {
      char buffer[4096];
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
      ms = 20;
    }
    return out;
  }
  void HangUp() {
    close(master);
    master = -1;
  }

  bool ok = false;
  int master = -1, slave = -1;
};

int breaks;
void CountBreak() { ++breaks; }

class TerminalKeysOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok);
    ASSERT_TRUE(SaveTerminalSettings(pty.slave, -1, true));
    EnterRawMode();
    TerminalKeys().Reset(pty.slave, true, SavedInterruptByte());
    BootMachine(MachineSetup{}, nullptr, &TerminalKeys());
    breaks = 0;
    DosSetVector(0x1B, CountBreak);
  }
  void TearDown() override {
    TerminalKeys().Shutdown();
    BootMachine(MachineSetup{}, nullptr, nullptr);
  }

  Pty pty;
};

TEST_F(TerminalKeysOnPty, TypedBytesBecomeKeyWords) {
  pty.Type("a\x1b[A\xc3\xa9\r");
  EXPECT_EQ(BiosReadKey(), 0x1E61);
  EXPECT_EQ(BiosReadKey(), 0x4800);
  EXPECT_EQ(BiosReadKey(), 0x0082);
  EXPECT_EQ(BiosReadKey(), 0x1C0D);
}

TEST_F(TerminalKeysOnPty, LoneEscIsTheEscKeyAfterAPause) {
  pty.Type("\x1b");
  auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(BiosReadKey(), 0x011B);
  // The pause is counted in whole milliseconds from the read.
  EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(EscapePauseMs - 2));
}

TEST_F(TerminalKeysOnPty, SequenceSplitAcrossWritesIsOneKey) {
  std::thread typist([this] {
    pty.Type("\x1b[1");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pty.Type("5~");
  });
  EXPECT_EQ(BiosReadKey(), 0x3F00);  // F5
  typist.join();
}

TEST_F(TerminalKeysOnPty, InterruptKeyIsCtrlBreakAndEndsTheWait) {
  pty.Type("x\x03");
  EXPECT_EQ(BiosReadKey(), 0x2D78);
  EXPECT_EQ(BiosReadKey(), 0x0000);  // the word the keyboard stores for Ctrl-Break
  EXPECT_EQ(breaks, 1);
}

TEST_F(TerminalKeysOnPty, ABurstLargerThanTheKeyboardBufferLosesNothing) {
  const std::size_t count = 6000;
  std::thread typist([this] {
    std::string many;
    for (std::size_t i = 0; i < count; ++i) many += static_cast<char>('a' + i % 26);
    pty.Type(many);
  });
  for (std::size_t i = 0; i < count; ++i) {
    auto word = BiosReadKey();
    ASSERT_EQ(word & 0xFF, 'a' + i % 26) << "key " << i;
  }
  typist.join();
}

TEST_F(TerminalKeysOnPty, HangUpEndsTheInput) {
  pty.HangUp();
  EXPECT_EQ(TerminalKeys().WaitForKeys(), KeyFeed::Ended);
  EXPECT_EQ(TerminalKeys().WaitForKeys(), KeyFeed::Ended);
}

// After a hang-up no byte can finish a sequence: an Esc typed just before it is the Esc key at
// once, not lost.
TEST_F(TerminalKeysOnPty, AnEscTypedJustBeforeAHangUpIsTheEscKey) {
  static const std::uint8_t esc[] = {0x1B};
  TerminalKeys().Preload(esc, 1);
  pty.HangUp();
  EXPECT_EQ(TerminalKeys().WaitForKeys(), KeyFeed::Keys);
  std::uint16_t key = 0;
  ASSERT_TRUE(BiosKeyWaiting(&key));
  EXPECT_EQ(key, 0x011B);
}

TEST_F(TerminalKeysOnPty, CollectKeysDoesNotWait) {
  uint16_t key = 0;
  auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(TerminalKeys().CollectKeys(), KeyFeed::Keys);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(50));
  EXPECT_FALSE(BiosKeyWaiting(&key));
  pty.Type("q");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(TerminalKeys().CollectKeys(), KeyFeed::Keys);
  EXPECT_TRUE(BiosKeyWaiting(&key));
  EXPECT_EQ(key, 0x1071);
}

TEST(TerminalSettingsOnPty, RawModeAndBackExactly) {
  Pty pty;
  ASSERT_TRUE(pty.ok);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  ASSERT_TRUE(SaveTerminalSettings(pty.slave, pty.slave, true));
  EnterRawMode();
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  // The screen is the same terminal: what the renderer sends is what it shows.
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(SavedInterruptByte(), before.c_cc[VINTR]);
  RestoreTerminal();
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
  // The restore also gives the default colours, the usable modes and a visible cursor.
  EXPECT_EQ(pty.Shown(), kUsableModes);
}

// With no interrupt key (stty intr undef), no byte is Ctrl-Break: 00h is Ctrl-2.
TEST(TerminalSettingsOnPty, WithoutAnInterruptKeyNoByteIsTheBreak) {
  Pty pty;
  ASSERT_TRUE(pty.ok);
  termios settings{};
  ASSERT_EQ(tcgetattr(pty.slave, &settings), 0);
  settings.c_cc[VINTR] = _POSIX_VDISABLE;
  ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &settings), 0);
  ASSERT_TRUE(SaveTerminalSettings(pty.slave, -1, true));
  EXPECT_EQ(SavedInterruptByte(), NoInterruptByte);
  EnterRawMode();
  TerminalKeys().Reset(pty.slave, true, SavedInterruptByte());
  BootMachine(MachineSetup{}, nullptr, &TerminalKeys());
  breaks = 0;
  DosSetVector(0x1B, CountBreak);
  pty.Type(std::string("\0a", 2));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  TerminalKeys().CollectKeys();
  std::uint16_t key = 0;
  ASSERT_TRUE(BiosKeyWaiting(&key));
  EXPECT_EQ(BiosReadKey(), 0x0300);
  ASSERT_TRUE(BiosKeyWaiting(&key));
  EXPECT_EQ(BiosReadKey(), 0x1E61);
  EXPECT_EQ(breaks, 0);
  TerminalKeys().Shutdown();
  BootMachine(MachineSetup{}, nullptr, nullptr);
}

// The keyboard's modes set at start, given back by the restore however the program ends, set
// again after a stop, the kitty level popped once for each push. The terminal model starts as
// an earlier program left it: the cursor hidden, mouse and focus reports on.
TEST(TerminalSettingsOnPty, TheKeyboardsModesAndTheirGiveBack) {
  for (bool kitty : {false, true}) {
    SCOPED_TRACE(kitty ? "kitty" : "modifyOtherKeys");
    Pty pty;
    ASSERT_TRUE(pty.ok);
    VtModel vt(80, 25);
    vt.Feed("\x1b[?25l");
    vt.SetReportModes(0x3F);
    ASSERT_TRUE(SaveTerminalSettings(pty.slave, pty.slave, true));
    EnterRawMode();
    SetKeyboardModes("\x1b[?1h\x1b=", "\x1b[?1l\x1b>");
    ReportKeysWhole(kitty);
    vt.Feed(pty.Shown(50));
    EXPECT_TRUE(vt.KeypadApplication());
    EXPECT_TRUE(vt.BracketedPaste());
    EXPECT_EQ(vt.ReportsOn(), 0);
    EXPECT_EQ(vt.OtherKeys(), kitty ? 0 : 2);
    EXPECT_EQ(vt.KittyLevels(), kitty ? 1 : 0);
    RestoreTerminalForStop();  // a stop
    vt.Feed(pty.Shown(50));
    EXPECT_TRUE(vt.ModesUsable());
    ResumeRawMode();  // and the continue
    vt.Feed(pty.Shown(50));
    EXPECT_TRUE(vt.KeypadApplication());
    EXPECT_EQ(vt.KittyLevels(), kitty ? 1 : 0);
    RestoreTerminal();         // a signal ends it
    RestoreTerminalSettings();  // and the end it was in the middle of
    vt.Feed(pty.Shown(50));
    EXPECT_TRUE(vt.ModesUsable());
    EXPECT_TRUE(vt.CursorVisible());
    EXPECT_EQ(vt.Faults(), "");
  }
}

TEST(TerminalSettingsOnPty, OutputProcessingStaysWhereTheScreenIsElsewhere) {
  Pty pty;
  ASSERT_TRUE(pty.ok);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  ASSERT_TRUE(SaveTerminalSettings(pty.slave, -1, true));  // the screen is a pipe
  EnterRawMode();
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.slave, &raw), 0);
  EXPECT_EQ(raw.c_oflag, before.c_oflag);
  RestoreTerminalSettings();
}

// Ended in the middle of a line, the emergency restore starts a new one for the shell: by CR LF,
// while the terminal's output is still raw.
TEST(TerminalSettingsOnPty, TheRestoreStartsANewLineWhereTheCursorStoodInOne) {
  struct Case {
    bool movesCursor, midLine;
    std::string shown;
  };
  const Case cases[] = {{true, true, std::string(kUsableModes) + kRawNextLine},
                        {true, false, kUsableModes},
                        {false, true, "\r\n"},
                        {false, false, ""}};
  for (const Case& c : cases) {
    Pty pty;
    ASSERT_TRUE(pty.ok);
    ASSERT_TRUE(SaveTerminalSettings(pty.slave, pty.slave, c.movesCursor));
    EnterRawMode();
    NoteCursorMidLine(c.midLine);
    RestoreTerminal();
    EXPECT_EQ(pty.Shown(50), c.shown) << c.movesCursor << c.midLine;
    RestoreTerminal();  // once given back, the cursor stands at a line's start
    EXPECT_EQ(pty.Shown(50), c.movesCursor ? kUsableModes : "") << c.movesCursor << c.midLine;
  }
}

// The start-up requests, answered by a terminal thread in pieces after `pauses` (ms each).
struct Answered {
  StartAnswers answers;
  std::string typed;
  std::string requests;  // what the terminal was sent
};

Answered QueryAnswered(const Pty& pty, const std::vector<std::pair<int, std::string>>& pieces) {
  Answered result;
  std::thread terminal([&pty, &pieces, &result] {
    result.requests = pty.Shown(500);
    for (const auto& piece : pieces) {
      std::this_thread::sleep_for(std::chrono::milliseconds(piece.first));
      pty.Type(piece.second);
    }
  });
  std::uint8_t typed[64];
  std::size_t count = 0;
  QueryTerminal(pty.slave, pty.slave, &result.answers, typed, sizeof typed, &count);
  terminal.join();
  result.typed.assign(reinterpret_cast<char*>(typed), count);
  return result;
}

class StartQueryOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok);
    ASSERT_TRUE(SaveTerminalSettings(pty.slave, pty.slave, true));
    EnterRawMode();
  }
  void TearDown() override { RestoreTerminalSettings(); }
  Pty pty;
};

TEST_F(StartQueryOnPty, TheCursorAndTheKeysTypedAround) {
  // The user had typed "ab" before the requests, "c" came just after the answers.
  pty.Type("ab");
  Answered a = QueryAnswered(pty, {{0, "\x1b[7;12R\x1b[?62;22c" "c"}});
  EXPECT_EQ(a.requests, "\x1b[6n\x1b[?u\x1b[c");
  EXPECT_TRUE(a.answers.cursorKnown);
  EXPECT_EQ(a.answers.row, 6);
  EXPECT_EQ(a.answers.column, 11);
  EXPECT_FALSE(a.answers.kittyKeys);
  EXPECT_FALSE(a.answers.cursorReportDue);
  EXPECT_EQ(a.typed.substr(0, 2), "ab");
}

TEST_F(StartQueryOnPty, KittyKeysWhereTheFlagsComeBeforeTheAttributes) {
  EXPECT_TRUE(QueryAnswered(pty, {{0, "\x1b[1;1R\x1b[?0u\x1b[?62;c"}}).answers.kittyKeys);
  // Answered after the attributes, the flags are late: no.
  EXPECT_FALSE(QueryAnswered(pty, {{0, "\x1b[1;1R\x1b[?62;c\x1b[?0u"}}).answers.kittyKeys);
}

// A slow link cuts an answer around its deadline: it is read to its end and never typed.
TEST_F(StartQueryOnPty, AnAnswerCutAroundTheDeadlineIsReadToItsEnd) {
  Answered a = QueryAnswered(pty, {{150, "x\x1b[7;1"}, {StartAnswerMs, "2Ry\x1b[?6c"}});
  EXPECT_TRUE(a.answers.cursorKnown);
  EXPECT_EQ(a.answers.column, 11);
  EXPECT_EQ(a.typed, "xy");
}

TEST_F(StartQueryOnPty, UnansweredTimesOutAndKeepsTheKeys) {
  pty.Type("xy");
  Answered a = QueryAnswered(pty, {});
  EXPECT_FALSE(a.answers.cursorKnown);
  EXPECT_TRUE(a.answers.cursorReportDue);
  EXPECT_EQ(a.typed, "xy");  // kept as keys
}

// Typed before raw mode began, under settings that turn each Enter into LF: read as typed.
TEST(TypedAheadOnPty, EnterTypedBeforeRawModeIsEnter) {
  Pty pty;
  ASSERT_TRUE(pty.ok);
  termios cooked{};
  ASSERT_EQ(tcgetattr(pty.slave, &cooked), 0);
  cooked.c_iflag |= ICRNL;
  cooked.c_lflag |= ICANON;
  ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &cooked), 0);
  pty.Type("1.5\r2\r\r");
  pty.Shown(50);  // the echo
  ASSERT_TRUE(SaveTerminalSettings(pty.slave, pty.slave, true));
  EnterRawMode();
  pty.Type("\n");  // Ctrl-J typed in raw mode stays Ctrl-J
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::uint8_t bytes[32];
  ssize_t n = read(pty.slave, bytes, sizeof bytes);
  ASSERT_GT(n, 0);
  TypedAsIs(bytes, static_cast<std::size_t>(n));
  const std::string typed(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(n));
  EXPECT_EQ(typed, "1.5\r2\r\r\n");
  RestoreTerminalSettings();
}

TEST(TerminalLocale, Utf8ByTheFirstVariableSet) {
  struct Case {
    const char *all, *ctype, *lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true}, {nullptr, nullptr, "C.utf8", true},
      {nullptr, nullptr, "de_DE.ISO-8859-1", false}, {nullptr, nullptr, nullptr, false},
      {"C", nullptr, "en_US.UTF-8", false},    {"", "C.UTF-8", "C", true},
      {nullptr, "POSIX", "C.UTF-8", false},    {nullptr, nullptr, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocaleIsUtf8(c.all, c.ctype, c.lang), c.utf8)
        << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(TerminalScreenOnPty, OneWritePerPresentOfWhatChanged) {
  Pty pty(40, 10);
  ASSERT_TRUE(pty.ok);
  TerminalScreen().Reset(pty.slave, true, false);
  MachineSetup setup;
  setup.columns = 40;
  setup.rows = 10;
  BootMachine(setup, &TerminalScreen(), nullptr);
  TerminalScreen().Start(true);
  BiosScrollUp(0, 0x07, 0, 0, 9, 39);  // clearing the screen
  PresentScreen();
  EXPECT_EQ(pty.Shown(), std::string(kDrawingModes) + "\x1b[0m\x1b[H\x1b[2J");
  const std::size_t writes = TerminalScreen().sink().writes();
  std::uint8_t* cells = VideoMemory(ColourVideoSegment);
  for (int i = 0; i < 5; ++i) cells[(2 * 40 + i) * 2] = static_cast<std::uint8_t>('A' + i);
  static const std::uint8_t text[] = "ABCDE";
  PassOnScreenBytes(text, 5);
  PresentScreen();
  EXPECT_EQ(TerminalScreen().sink().writes(), writes + 1);
  EXPECT_EQ(pty.Shown(), "\x1b[3HABCDE\x1b[H");
  PresentScreen();  // nothing changed: nothing written
  EXPECT_EQ(TerminalScreen().sink().writes(), writes + 1);
  TerminalScreen().Shutdown();
  BootMachine(MachineSetup{}, nullptr, nullptr);
}

TEST(TerminalScreenOnPty, WrittenTextEndsTheStartPictureEvenWhereCellsLookTheSame) {
  Pty pty(20, 5);
  ASSERT_TRUE(pty.ok);
  TerminalScreen().Reset(pty.slave, true, false);
  MachineSetup setup;
  setup.columns = 20;
  setup.rows = 5;
  BootMachine(setup, &TerminalScreen(), nullptr);
  TerminalScreen().Start(true);
  static const std::uint8_t moves[] = {0x0D, 0x0A, 0x07};
  PassOnScreenBytes(moves, sizeof moves);  // cursor movements and the bell draw nothing
  PresentScreen();
  EXPECT_EQ(pty.Shown(50), "");
  static const std::uint8_t blanks[] = "  ";
  PassOnScreenBytes(blanks, 2);  // blanks over blanks: still the program's own picture now
  PresentScreen();
  EXPECT_EQ(pty.Shown(), std::string(kDrawingModes) + "\x1b[0m\x1b[H\x1b[2J");
  TerminalScreen().Shutdown();
  BootMachine(MachineSetup{}, nullptr, nullptr);
}

// A terminal that cannot move its cursor gets the console's bytes as they are, and a line end
// at the end when the program stopped in the middle of one.
TEST(DumbTerminalScreenOnPty, TheTranscriptAndALineEndForTheShell) {
  for (bool midLine : {true, false}) {
    Pty pty(40, 10);
    ASSERT_TRUE(pty.ok);
    ASSERT_TRUE(SaveTerminalSettings(pty.slave, pty.slave, false));
    EnterRawMode();  // keyboard and screen: output processing off, the bytes are the bytes
    DumbTerminalScreen().Reset(pty.slave);
    MachineSetup setup;
    setup.columns = 40;
    setup.rows = 10;
    BootMachine(setup, &DumbTerminalScreen(), nullptr);
    const std::string bytes = midLine ? "vvedit x\r\n1.5" : "vvedit x\r\n";
    PassOnScreenBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    BiosSetCursor(1, midLine ? 3 : 0);
    PresentScreen();
    EXPECT_EQ(pty.Shown(), bytes);
    ShutdownFrontEnds();
    EXPECT_EQ(pty.Shown(50), midLine ? "\r\n" : "") << midLine;
    RestoreTerminalSettings();
    BootMachine(MachineSetup{}, nullptr, nullptr);
  }
}

}  // namespace

}  // namespace umova::terminal::test
