#include "platform/terminal/tty.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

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

// Bytes to a descriptor, from a signal handler too: what does not get through is lost.
void WriteBytes(int fd, const char* bytes, std::size_t count) {
  if (count == 0) return;
  ssize_t written = write(fd, bytes, count);
  (void)written;
}

template <std::size_t N>
void WriteFixed(int fd, const char (&text)[N]) {
  WriteBytes(fd, text, N - 1);
}

void Append(char* to, std::size_t* length, const char* text) {
  std::size_t n = std::strlen(text);
  std::memcpy(to + *length, text, n);
  *length += n;
}

// The cursor to the first column of `row` (from 0), from a signal handler too.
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
  WriteBytes(fd, text, length);
}

// The keyboard's modes, the kitty level and the usable modes given back, where the screen
// takes escape sequences. The keyboard's modes before the colours: a terminal that reads
// modifyOtherKeys as a colour change has it undone.
void GiveModesBack() {
  if (screenTty < 0 || !screenTakesEscapes) return;
  if (modesSet) WriteBytes(screenTty, modesOff, modesOffLength);
  if (keysReported == ByOtherKeys) WriteFixed(screenTty, kOtherKeysOff);
  if (kittyPushed.exchange(false)) WriteFixed(screenTty, kKittyKeysPop);
  WriteFixed(screenTty, kUsableModes);
}

// The cursor to the start of the next row, where it stands in the middle of one.
void EndLineForTheShell() {
  if (screenTty < 0 || !cursorMidLine) return;
  cursorMidLine = 0;
  if (!screenTakesEscapes) {
    if (OutputTurnsCrIntoLf(screenTty)) {
      WriteFixed(screenTty, kTranscriptLineFeed);
    } else {
      WriteFixed(screenTty, kTranscriptLineEnd);
    }
  } else if (OutputProcessingOff(screenTty)) {
    WriteFixed(screenTty, kRawNextLine);
  } else {
    WriteFixed(screenTty, kColumnOneNextLine);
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
  for (int i = 0; i < lacking; ++i) WriteFixed(screenTty, kNextLine);
  MoveToRowStart(screenTty, row - lacking);
  rowsPushedAtStop = rowsPushedAtStop + lacking;
}

// The keyboard's modes on, and the kitty protocol's level pushed where it is not yet.
void SendKeyboardModes() {
  if (!modesSet || screenTty < 0) return;
  WriteBytes(screenTty, modesOn, modesOnLength);
  if (keysReported == ByOtherKeys) WriteFixed(screenTty, kOtherKeysOn);
  if (keysReported == ByKitty && !kittyPushed.exchange(true)) WriteFixed(screenTty, kKittyKeysPush);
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
    if (!kittyPushed.exchange(true)) WriteFixed(screenTty, kKittyKeysPush);
  } else {
    WriteFixed(screenTty, kOtherKeysOn);
  }
}

void RestoreTerminalSettings() {
  rawEntered = false;
  RestoreTerminal();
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
  if (!settingsSaved) return;
  int savedErrno = errno;
  // All written while the output is still raw, so that the line end is the bytes written.
  GiveModesBack();
  EndLineForTheShell();
  if (keyboardTty >= 0) tcsetattr(keyboardTty, TCSANOW, &savedSettings);
  errno = savedErrno;
}

void RestoreTerminalForStop() {
  if (!settingsSaved) return;
  int savedErrno = errno;
  const int cursorRow = shownCursorRow;
  const int rows = shownRows;
  const bool midLine = cursorMidLine != 0;
  GiveModesBack();
  EndLineForTheShell();
  if (screenTty >= 0 && screenTakesEscapes && cursorRow >= 0 && cursorRow < rows) {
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
