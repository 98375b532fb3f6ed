/*
 * Runs a shell command in xterm or kitty on its own Xvfb server, types at it through xdotool and
 * reads back what it wrote. Start writes two scripts, brings up the server, then the terminal,
 * focuses the window, and only then creates the file that lets the command begin. The scripts
 * leave the log, the settings and the exit code in a temporary folder, and the getters and waits
 * read them afresh on each call. Keys and Type need a successful Start, since they use its display
 * and focus.
 */
#include "x_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "process_helpers.h"
#include "pyte_harness.h"

namespace umova::e2e {

namespace {

constexpr int ServerTimeoutMs = 10000;
// Given to each xdotool call: a search with --sync blocks until a window appears, so it needs a
// limit.
constexpr int WindowTimeoutMs = 15000;

bool OnPath(const std::string& program) {
  std::string output;
  // command -v is built into the shell, hence sh -c; status 0 means found.
  return CaptureCommandStatus({"sh", "-c", "command -v " + ShellQuoted(program)}, &output) == 0;
}

const char* TerminalProgram(XTerminalSession::Kind kind) {
  return kind == XTerminalSession::Kind::Xterm ? "xterm" : "kitty";
}

// The window class xdotool looks the terminal up by.
const char* WindowClass(XTerminalSession::Kind kind) {
  // xterm has this class by itself, while StartTerminal hands kitty its own.
  return kind == XTerminalSession::Kind::Xterm ? "XTerm" : "umova-kitty";
}

// Allows about two seconds (100 polls of 20 ms) after SIGTERM before SIGKILL, and reaps the child
// either way. The guard covers 0, never started, and -1, a failed fork: kill(-1) would signal
// every process the user may signal.
void EndProcess(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    SleepMs(20);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// What `script` kept, without its own first and last lines.
std::string WithoutScriptLines(const std::string& log) {
  // Each line is cut only where it is found: "Script started on A", "abc", "Script done on B"
  // gives "abc". While script still runs there is no last line, and the log is kept to its end.
  std::size_t start = log.rfind("Script started on ", 0) == 0 ? log.find('\n') : std::string::npos;
  std::string bytes = start == std::string::npos ? log : log.substr(start + 1);
  std::size_t done = bytes.rfind("\nScript done on ");
  if (done != std::string::npos) bytes.erase(done);
  return bytes;
}

}  // namespace

XTerminalSession::~XTerminalSession() {
  // The terminal ends before the server it draws on; the folder goes last, as the log is written
  // there.
  EndProcess(terminal_);
  EndProcess(server_);
  RemoveFolder(folder_);
}

bool XTerminalSession::Installed(Kind kind, std::string* why) {
  for (const char* program : {"Xvfb", "xdotool", "script", TerminalProgram(kind)}) {
    if (!OnPath(program)) {
      *why = std::string(program) + " is not installed (Debian: xvfb, xdotool, bsdutils, " +
             TerminalProgram(kind) + ")";
      return false;
    }
  }
  return true;
}

bool XTerminalSession::StartServer() {
  // Xvfb picks a free display itself and names it on the descriptor once it is ready.
  int ready[2];
  if (pipe(ready) != 0) return false;
  server_ = fork();
  if (server_ == 0) {
    close(ready[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setsid();
    // pipe sets no close-on-exec flag, so Xvfb inherits the write end under this same number.
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the exit handlers and buffers copied from the test
    // process.
    _exit(127);
  }
  // With the parent's copy closed, an Xvfb that dies gives end of file, and the loop stops at once
  // instead of running to its deadline.
  close(ready[1]);
  std::string number;
  const long deadline = NowMs() + ServerTimeoutMs;
  // The number may come in pieces, so it is complete only at its newline: "9" and then "9\n" is
  // display :99. The short poll lets the deadline be checked again.
  while (server_ > 0 && number.find('\n') == std::string::npos && NowMs() < deadline) {
    pollfd readable{ready[0], POLLIN, 0};
    if (poll(&readable, 1, 50) <= 0) continue;
    char chunk[16];
    ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n <= 0) break;
    number.append(chunk, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  number = Trimmed(number);
  if (server_ <= 0 || number.empty()) return false;
  display_ = ":" + number;
  return true;
}

bool XTerminalSession::StartTerminal(int columns, int rows) {
  terminal_ = fork();
  if (terminal_ == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setsid();
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);  // kitty draws with OpenGL: the software one
    const std::string run = folder_ + "/run.sh";
    const std::string geometry = std::to_string(columns) + "x" + std::to_string(rows);
    if (kind_ == Kind::Xterm) {
      execlp("xterm", "xterm", "-geometry", geometry.c_str(), "-e", "sh", run.c_str(),
             static_cast<char*>(nullptr));
    } else {
      // The suffix c makes kitty count cells, not pixels.
      const std::string width = "initial_window_width=" + std::to_string(columns) + "c";
      const std::string height = "initial_window_height=" + std::to_string(rows) + "c";
      execlp("kitty", "kitty", "--config", "NONE", "--class", WindowClass(kind_), "-o",
             width.c_str(), "-o", height.c_str(), "-o", "remember_window_size=no", "sh",
             run.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  // This says only that the fork worked. A terminal that could not be executed shows up in Start,
  // as a window that is not found.
  return terminal_ > 0;
}

bool XTerminalSession::Start(const std::string& command, int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  folder_ = MakeTemporaryFolder("umova-x");
  if (folder_.empty()) {
    why_ = "no temporary folder";
    return false;
  }
  const std::string f = ShellQuoted(folder_);
  WriteWholeFile(folder_ + "/inner.sh",
                 "stty -g > " + f + "/before\n" + command + "\ncode=$?\nstty -g > " + f +
                     "/after\necho $code > " + f + "/rc.part && mv " + f + "/rc.part " + f +
                     "/rc\n");
  // The terminal waits for the go before it starts the program, so that nothing the program
  // writes comes before its window has the focus.
  WriteWholeFile(folder_ + "/run.sh",
                 "unset LC_ALL LC_CTYPE\nexport LANG=C.UTF-8\n"
                 "while [ ! -e " + f + "/go ]; do sleep 0.02; done\n"
                 "exec script -q -e -f -c 'sh " + folder_ + "/inner.sh' " + f + "/log\n");
  // Failures from here on only set why_ and return; what is already running is left to the
  // destructor.
  if (!StartServer()) {
    why_ = "Xvfb could not start an X server here";
    return false;
  }
  if (!StartTerminal(columns, rows)) {
    why_ = std::string(TerminalProgram(kind_)) + " could not be started";
    return false;
  }
  window_ = Trimmed(Xdotool({"search", "--sync", "--onlyvisible", "--class", WindowClass(kind_)}));
  // xdotool prints one id a line when several windows match; the first is used.
  if (window_.find('\n') != std::string::npos) window_ = window_.substr(0, window_.find('\n'));
  if (window_.empty()) {
    why_ = std::string(TerminalProgram(kind_)) + " showed no window on Xvfb";
    return false;
  }
  Xdotool({"windowfocus", "--sync", window_});
  WriteWholeFile(folder_ + "/go", "");
  return true;
}

std::string XTerminalSession::Xdotool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"env", "DISPLAY=" + display_, "xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return CaptureCommand(command, WindowTimeoutMs);
}

void XTerminalSession::Keys(const std::vector<std::string>& keys, int delayMs) {
  // No --window: the events go through XTEST to the focused window, as a keyboard's do.
  std::vector<std::string> command = {"key", "--delay", std::to_string(delayMs)};
  command.insert(command.end(), keys.begin(), keys.end());
  Xdotool(command);
}

void XTerminalSession::Type(const std::string& text) {
  // After "--" a text such as "-5" is typed, not read as an option.
  Xdotool({"type", "--delay", "30", "--", text});
}

std::string XTerminalSession::Output() const {
  return WithoutScriptLines(ReadWholeFile(folder_ + "/log"));
}

bool XTerminalSession::WaitForOutput(const std::string& text, int timeoutMs) const {
  // The whole log is searched each time, so text from before the call counts too: wait for
  // something not yet shown.
  return WaitUntil([&] { return Output().find(text) != std::string::npos; }, timeoutMs);
}

bool XTerminalSession::WaitForExit(int* code, int timeoutMs) const {
  const bool ended = WaitUntil([&] { return !Trimmed(ReadWholeFile(folder_ + "/rc")).empty(); },
                               timeoutMs);
  // On a timeout *code keeps the caller's value.
  if (ended) *code = std::atoi(ReadWholeFile(folder_ + "/rc").c_str());
  return ended;
}

std::string XTerminalSession::SettingsBefore() const {
  return Trimmed(ReadWholeFile(folder_ + "/before"));
}

std::string XTerminalSession::SettingsAfter() const {
  return Trimmed(ReadWholeFile(folder_ + "/after"));
}

std::vector<std::string> XTerminalSession::ScreenRows(int* cursorColumn, int* cursorRow) const {
  WriteWholeFile(folder_ + "/shown", Output());
  // The size must be the one the terminal was started with, or long lines would wrap elsewhere
  // than they did there.
  PyteRun shown = ReplayInPyte(folder_ + "/shown", columns_, rows_);
  if (cursorColumn != nullptr) *cursorColumn = shown.cursorColumn;
  if (cursorRow != nullptr) *cursorRow = shown.cursorRow;
  return shown.rows;
}

std::string XTerminalSession::ScreenText() const {
  std::string text;
  for (const std::string& row : ScreenRows()) text += "|" + row + "\n";
  return text;
}

}  // namespace umova::e2e
