#include "platform/terminal/tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

#include "platform/terminal/cursor_report.h"
#include "platform/terminal/terminal_modes.h"

namespace umova::terminal {

namespace {

// The start of a new row where the screen is a plain transcript.
constexpr char kTranscriptLineEnd[] = "\r\n";

struct termios savedSettings;
volatile std::sig_atomic_t settingsSaved;
volatile std::sig_atomic_t cursorMidLine;
bool rawEntered;  // raw mode was entered and not given back
int keyboardTty = -1;
int screenTty = -1;
bool screenTakesEscapes = true;
bool screenIsKeyboard = false;  // the screen is the keyboard's terminal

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

// A fixed text to a descriptor, from a signal handler too: what does not get through is lost.
template <std::size_t N>
void WriteFixed(int fd, const char (&text)[N]) {
  ssize_t written = write(fd, text, N - 1);
  (void)written;
}

long MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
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

bool SaveTerminalSettings(int keyboardFd, int screenFd, bool screenMovesCursor) {
  settingsSaved = 0;
  cursorMidLine = 0;
  rawEntered = false;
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
  struct termios raw = savedSettings;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK |
                                        IXON | IXOFF | IXANY);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  if (screenIsKeyboard) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(keyboardTty, TCSANOW, &raw);
  rawEntered = true;
}

void ResumeRawMode() {
  if (rawEntered) EnterRawMode();
}

int SavedInterruptByte() {
  if (!settingsSaved || keyboardTty < 0) return -1;
  cc_t intr = savedSettings.c_cc[VINTR];
  return intr == _POSIX_VDISABLE ? -1 : intr;
}

void RestoreTerminalSettings() {
  rawEntered = false;
  if (settingsSaved && keyboardTty >= 0) tcsetattr(keyboardTty, TCSANOW, &savedSettings);
}

void NoteCursorMidLine(bool midLine) { cursorMidLine = midLine ? 1 : 0; }

void RestoreTerminal() {
  if (!settingsSaved) return;
  int savedErrno = errno;
  // Written while the output is still raw, so that the line end is the bytes written.
  if (screenTty >= 0 && screenTakesEscapes) WriteFixed(screenTty, kUsableModes);
  if (screenTty >= 0 && cursorMidLine) {
    if (screenTakesEscapes) {
      WriteFixed(screenTty, kNextLine);
    } else {
      WriteFixed(screenTty, kTranscriptLineEnd);
    }
  }
  cursorMidLine = 0;
  if (keyboardTty >= 0) tcsetattr(keyboardTty, TCSANOW, &savedSettings);
  errno = savedErrno;
}

bool QueryCursorPosition(int inFd, int outFd, int timeoutMs, int* row, int* column,
                         std::uint8_t* typed, std::size_t capacity, std::size_t* typedCount) {
  *typedCount = 0;
  static const char kRequest[] = "\x1b[6n";
  if (write(outFd, kRequest, sizeof kRequest - 1) != static_cast<ssize_t>(sizeof kRequest - 1)) {
    return false;
  }
  const long deadline = MillisecondsNow() + timeoutMs;
  std::size_t count = 0;
  while (count < capacity) {
    long left = deadline - MillisecondsNow();
    if (left <= 0) break;
    pollfd watched{inFd, POLLIN, 0};
    int ready = poll(&watched, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    ssize_t n = read(inFd, typed + count, capacity - count);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    count += static_cast<std::size_t>(n);
    std::size_t start = 0, end = 0;
    if (FindCursorReport(typed, count, &start, &end, row, column) == CursorReportScan::Found) {
      // Keep only what was typed around the answer.
      std::memmove(typed + start, typed + end, count - end);
      *typedCount = count - (end - start);
      return true;
    }
  }
  *typedCount = count;
  return false;
}

}  // namespace umova::terminal
