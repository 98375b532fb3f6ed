#include "platform/terminal/tty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

#include "platform/host/write_all.h"
#include "platform/terminal/terminal_modes.h"

namespace umova::terminal {

namespace {

// The start of a new row where the screen is a plain transcript, and where its tty turns CR
// into LF (and an LF, as a rule, into CR LF).
constexpr char kTranscriptLineEnd[] = "\r\n";
constexpr char kTranscriptLineFeed[] = "\n";

// The rows a shell's messages about a stopped job take, as a rule: a blank line, the job's
// status (maybe over two rows), the prompt with "fg", the job's command line, and the row the
// cursor ends on, with one to spare.
constexpr int ShellMessageRows = 8;

struct termios savedSettings;
volatile std::sig_atomic_t settingsSaved;
volatile std::sig_atomic_t cursorMidLine;
volatile std::sig_atomic_t shownCursorRow = -1;  // the terminal's, as the screen last left it
volatile std::sig_atomic_t shownRows;
volatile std::sig_atomic_t rowsPushedAtStop;     // into the terminal's history, by the stops
bool rawEntered;  // raw mode was entered and not given back
int keyboardTty = -1;
int screenTty = -1;
bool screenTakesEscapes = true;
bool screenIsKeyboard = false;  // the screen is the keyboard's terminal
std::size_t convertedLeft;      // typed-ahead bytes, read in raw mode, still to give back

// The keyboard's modes: set while the program runs, given back by the restore. The strings are
// made once, before modesSet says so; how keys are reported whole is decided after them. The
// kitty protocol's level is pushed on the terminal's stack, so it is popped exactly once for
// each push, whoever gives the terminal back first.
char modesOn[sizeof kReportsOff + MaxKeypadString + sizeof kBracketedPasteOn];
std::size_t modesOnLength;
char modesOff[MaxKeypadString + sizeof kBracketedPasteOff];
std::size_t modesOffLength;
volatile std::sig_atomic_t modesSet;
enum KeysReported : std::sig_atomic_t { NotReported, ByOtherKeys, ByKitty };
volatile std::sig_atomic_t keysReported;
std::atomic<bool> kittyPushed;
static_assert(std::atomic<bool>::is_always_lock_free, "the restore pops from a signal handler");

bool ContainsUtf8(const char* text) {
  // "UTF-8", "utf8", "UTF8" in any case.
  for (const char* p = text; *p != '\0'; ++p) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(p[0]) != 'u' || lower(p[1]) != 't' || lower(p[2]) != 'f') continue;
    const char* q = p + 3;
    if (*q == '-') ++q;
    if (*q == '8') return true;
  }
  return false;
}

// ---- Writing to the terminal ----------------------------------------------------------------
//
// A terminal may take nothing for as long as it likes: its output suspended (XOFF, a Ctrl-S
// where the tty has ixon, or tcflow), or a terminal program that has stopped reading. The main
// flow waits for it, as for any output, and tells the signal handlers that it waits, so that a
// break still ends the run. A signal handler cannot wait so: the process is about to end or to
// stop, and a give-back that cannot be written must not hold it.

using Writer = void (*)(int fd, const char* bytes, std::size_t count);

// The main flow's writes: all of it, however long the terminal takes.
void WriteWaiting(int fd, const char* bytes, std::size_t count) {
  if (count == 0) return;
  host::WriteAllToFd(fd, reinterpret_cast<const std::uint8_t*>(bytes), count);
}

// How long a give-back from a signal handler waits for a terminal that takes nothing, and how
// often it tries again meanwhile.
constexpr std::int64_t GiveUpMs = 500;
constexpr long RetryMs = 5;

// The give-back under way has found the terminal taking nothing: it writes nothing more.
volatile std::sig_atomic_t screenHeld;

std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A signal handler's writes: without blocking, waiting as long as the terminal takes bytes and
// giving up once it has taken none for GiveUpMs (or has gone). Signal-safe. Not blocking is a
// flag of the open file description, which the shell and other programs on the terminal share:
// it is set for the write alone.
void WriteUnlessHeld(int fd, const char* bytes, std::size_t count) {
  if (count == 0 || screenHeld) return;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  const bool blocking = (flags & O_NONBLOCK) == 0;
  if (blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::int64_t lastTaken = NowMs();
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
      lastTaken = NowMs();
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if ((written == 0 || errno == EAGAIN || errno == EWOULDBLOCK) &&
               NowMs() - lastTaken < GiveUpMs) {
      timespec pause{0, RetryMs * 1000000};
      nanosleep(&pause, nullptr);
    } else {
      screenHeld = 1;  // the rest of the give-back would fare no better
      break;
    }
  }
  if (blocking) fcntl(fd, F_SETFL, flags);
}

template <std::size_t N>
void WriteFixed(Writer writer, int fd, const char (&text)[N]) {
  writer(fd, text, N - 1);
}

void Append(char* to, std::size_t* length, const char* text) {
  std::size_t n = std::strlen(text);
  std::memcpy(to + *length, text, n);
  *length += n;
}

// The cursor to the first column of `row` (from 0), from a signal handler.
void MoveToRowStart(int fd, int row) {
  char text[16] = "\x1b[";
  std::size_t length = 2;
  char digits[10];
  std::size_t count = 0;
  for (unsigned n = static_cast<unsigned>(row) + 1; n != 0; n /= 10) {
    digits[count++] = static_cast<char>('0' + n % 10);
  }
  while (count > 0) text[length++] = digits[--count];
  text[length++] = 'H';
  WriteUnlessHeld(fd, text, length);
}

// The keyboard's modes, the kitty level and the usable modes given back, where the screen
// takes escape sequences. The keyboard's modes before the colours: a terminal that reads
// modifyOtherKeys as a colour change has it undone.
void GiveModesBack(Writer writer) {
  if (screenTty < 0 || !screenTakesEscapes) return;
  if (modesSet) writer(screenTty, modesOff, modesOffLength);
  if (keysReported == ByOtherKeys) WriteFixed(writer, screenTty, kOtherKeysOff);
  if (kittyPushed.exchange(false)) WriteFixed(writer, screenTty, kKittyKeysPop);
  WriteFixed(writer, screenTty, kUsableModes);
}

// The cursor to the start of the next row, where it stands in the middle of one.
void EndLineForTheShell(Writer writer) {
  if (screenTty < 0 || !cursorMidLine) return;
  cursorMidLine = 0;
  if (!screenTakesEscapes) {
    if (OutputTurnsCrIntoLf(screenTty)) {
      WriteFixed(writer, screenTty, kTranscriptLineFeed);
    } else {
      WriteFixed(writer, screenTty, kTranscriptLineEnd);
    }
  } else if (OutputProcessingOff(screenTty)) {
    WriteFixed(writer, screenTty, kRawNextLine);
  } else {
    WriteFixed(writer, screenTty, kColumnOneNextLine);
  }
}

// Room below `row`, where the shell will write, for its messages about a stopped job, so that
// they do not scroll the screen's rows into the terminal's history where nobody can tell how
// many: the terminal scrolls up by what is lacking itself, at most `most` rows (the cursor's
// own row stays on the terminal), and the count is kept for the resume.
void MakeRoomForTheShell(int row, int rows, int most) {
  const int room = ShellMessageRows < rows - 1 ? ShellMessageRows : rows - 1;
  int lacking = room - (rows - 1 - row);
  if (lacking > most) lacking = most;
  if (lacking <= 0) return;
  MoveToRowStart(screenTty, rows - 1);
  int pushed = 0;  // the rows scrolled as far as the terminal took the line feeds
  for (int i = 0; i < lacking && !screenHeld; ++i) {
    WriteFixed(WriteUnlessHeld, screenTty, kNextLine);
    if (!screenHeld) ++pushed;
  }
  MoveToRowStart(screenTty, row - lacking);
  rowsPushedAtStop = rowsPushedAtStop + pushed;
}

// The keyboard's modes on, and the kitty protocol's level pushed where it is not yet.
void SendKeyboardModes() {
  if (!modesSet || screenTty < 0) return;
  WriteWaiting(screenTty, modesOn, modesOnLength);
  if (keysReported == ByOtherKeys) WriteFixed(WriteWaiting, screenTty, kOtherKeysOn);
  if (keysReported == ByKitty && !kittyPushed.exchange(true)) {
    WriteFixed(WriteWaiting, screenTty, kKittyKeysPush);
  }
}

// The modes, the line end and then the settings, through `writer`; the settings go back
// whatever the writes managed.
void GiveBack(Writer writer) {
  if (!settingsSaved) return;
  int savedErrno = errno;
  // All written while the output is still raw, so that the line end is the bytes written.
  GiveModesBack(writer);
  EndLineForTheShell(writer);
  if (keyboardTty >= 0) tcsetattr(keyboardTty, TCSANOW, &savedSettings);
  errno = savedErrno;
}

}  // namespace

bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && value[0] != '\0') return ContainsUtf8(value);
  }
  return false;
}

bool TerminalSize(int fd, int* columns, int* rows) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  *columns = size.ws_col;
  *rows = size.ws_row;
  return true;
}

bool SameTerminal(int fd1, int fd2) {
  struct stat a {}, b {};
  if (fstat(fd1, &a) != 0 || fstat(fd2, &b) != 0) return false;
  return S_ISCHR(a.st_mode) && a.st_rdev == b.st_rdev;
}

bool OutputProcessingOff(int fd) {
  struct termios settings {};
  return fd >= 0 && tcgetattr(fd, &settings) == 0 && (settings.c_oflag & OPOST) == 0;
}

bool OutputTurnsCrIntoLf(int fd) {
  struct termios settings {};
  return fd >= 0 && tcgetattr(fd, &settings) == 0 && (settings.c_oflag & OPOST) != 0 &&
         (settings.c_oflag & OCRNL) != 0;
}

bool SaveTerminalSettings(int keyboardFd, int screenFd, bool screenMovesCursor) {
  settingsSaved = 0;
  cursorMidLine = 0;
  shownCursorRow = -1;
  shownRows = 0;
  rowsPushedAtStop = 0;
  modesSet = 0;
  keysReported = NotReported;
  kittyPushed = false;
  rawEntered = false;
  convertedLeft = 0;
  keyboardTty = keyboardFd;
  screenTty = screenFd;
  screenTakesEscapes = screenMovesCursor;
  screenIsKeyboard = keyboardFd >= 0 && screenFd >= 0 && SameTerminal(keyboardFd, screenFd);
  if (keyboardFd >= 0 && tcgetattr(keyboardFd, &savedSettings) != 0) {
    keyboardTty = -1;
    return false;
  }
  settingsSaved = 1;
  return true;
}

void EnterRawMode() {
  if (!settingsSaved || keyboardTty < 0) return;
  // What is waiting was read under the settings in force now (the saved ones at start, the
  // shell's after a stop): where they turn CR into LF, stop that first, then count what they
  // turned, so that no Enter typed meanwhile is counted and none is left out.
  struct termios now {};
  if (tcgetattr(keyboardTty, &now) != 0) now = savedSettings;
  const bool enterBecameLineFeed = (now.c_iflag & ICRNL) != 0 && (now.c_iflag & IGNCR) == 0;
  int waiting = 0;
  if (enterBecameLineFeed) {
    struct termios unconverted = now;
    unconverted.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    tcsetattr(keyboardTty, TCSANOW, &unconverted);
    if (ioctl(keyboardTty, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
  }
  struct termios raw = savedSettings;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK |
                                        IXON | IXOFF | IXANY);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  if (screenIsKeyboard) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(keyboardTty, TCSANOW, &raw);
  convertedLeft = static_cast<std::size_t>(waiting);
  rawEntered = true;
}

void ResumeRawMode() {
  if (!rawEntered) return;
  EnterRawMode();
  SendKeyboardModes();
}

void TypedAsIs(std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count && convertedLeft > 0; ++i, --convertedLeft) {
    if (bytes[i] == '\n') bytes[i] = '\r';
  }
}

int SavedInterruptByte() {
  if (!settingsSaved || keyboardTty < 0) return -1;
  cc_t intr = savedSettings.c_cc[VINTR];
  return intr == _POSIX_VDISABLE ? -1 : intr;
}

void SetKeyboardModes(const char* keypadOn, const char* keypadOff) {
  modesSet = 0;
  keysReported = NotReported;
  modesOnLength = modesOffLength = 0;
  if (std::strlen(keypadOn) > MaxKeypadString || std::strlen(keypadOff) > MaxKeypadString) {
    keypadOn = keypadOff = "";
  }
  Append(modesOn, &modesOnLength, kReportsOff);
  Append(modesOn, &modesOnLength, keypadOn);
  Append(modesOn, &modesOnLength, kBracketedPasteOn);
  Append(modesOff, &modesOffLength, kBracketedPasteOff);
  Append(modesOff, &modesOffLength, keypadOff);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the strings first, then the flag
  modesSet = 1;
  SendKeyboardModes();
}

void ReportKeysWhole(bool kitty) {
  if (!modesSet) return;
  keysReported = kitty ? ByKitty : ByOtherKeys;
  if (screenTty < 0) return;
  if (kitty) {
    if (!kittyPushed.exchange(true)) WriteFixed(WriteWaiting, screenTty, kKittyKeysPush);
  } else {
    WriteFixed(WriteWaiting, screenTty, kOtherKeysOn);
  }
}

void RestoreTerminalSettings() {
  rawEntered = false;
  GiveBack(WriteWaiting);
}

void NoteCursorMidLine(bool midLine) { cursorMidLine = midLine ? 1 : 0; }

void NoteCursorRow(int row, int rows) {
  shownCursorRow = row;
  shownRows = rows;
}

int TakeRowsPushedAtStop() {
  int rows = rowsPushedAtStop;
  rowsPushedAtStop = 0;
  return rows;
}

void RestoreTerminal() {
  screenHeld = 0;
  GiveBack(WriteUnlessHeld);
}

void RestoreTerminalForStop() {
  if (!settingsSaved) return;
  int savedErrno = errno;
  const int cursorRow = shownCursorRow;
  const int rows = shownRows;
  const bool midLine = cursorMidLine != 0;
  screenHeld = 0;
  GiveModesBack(WriteUnlessHeld);
  EndLineForTheShell(WriteUnlessHeld);
  // What the terminal did not take scrolled nothing: a terminal holding its output is left as
  // it is.
  if (screenTty >= 0 && screenTakesEscapes && cursorRow >= 0 && cursorRow < rows && !screenHeld) {
    int row = cursorRow;
    int most = cursorRow;
    if (midLine && row == rows - 1) {
      rowsPushedAtStop = rowsPushedAtStop + 1;  // the line end scrolled
      --most;
    } else if (midLine) {
      ++row;
    }
    MakeRoomForTheShell(row, rows, most);
  }
  if (keyboardTty >= 0) tcsetattr(keyboardTty, TCSANOW, &savedSettings);
  errno = savedErrno;
}

}  // namespace umova::terminal
