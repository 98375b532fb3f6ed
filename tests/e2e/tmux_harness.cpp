/*
 * Runs a shell command in a detached tmux pane, so that a test can type at it and read back its
 * screen, exit code and terminal settings. StartCommand writes a wrapper script into a temporary
 * directory and has tmux run it; the wrapper leaves its results there as small files, which are
 * read back later. Keys, screens and sizes go through Tmux, one client command per call to this
 * session's own server. RecordOutput must come before the start, since it changes the script.
 */
#include "tmux_harness.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "process_helpers.h"

namespace umova::e2e {

namespace {

// One name does for all sessions, as each has a server of its own.
constexpr const char* kSession = "e2e";
constexpr int CommandTimeoutMs = 5000;
constexpr int PollIntervalMs = 20;

}  // namespace

TmuxSession::TmuxSession() {
  // mkdtemp fills in the X's in place, so this must be a writable array. If it fails, directory_
  // stays empty and StartCommand refuses to run.
  char pattern[] = "/tmp/umova-e2e-XXXXXX";
  if (mkdtemp(pattern) != nullptr) directory_ = pattern;
  static int sessions = 0;
  // Process id and counter keep sessions apart, within one test process and between several:
  // process 4242 gets umova-e2e-4242-1, then umova-e2e-4242-2.
  socket_ = "umova-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
}

TmuxSession::~TmuxSession() {
  if (started_) {
    // The server leaves its socket behind: remove it once the server has gone.
    std::string socket = Trimmed(Tmux({"display-message", "-p", "#{socket_path}"}));
    Tmux({"kill-server"});
    if (!socket.empty()) unlink(socket.c_str());
  }
  if (!directory_.empty()) {
    // rmdir refuses a directory that still has files, so a file newly left there needs its name
    // here. Unlinking a name that was never made just fails.
    for (const char* name : {"run.sh", "before", "after", "rc", "gate", "output"}) {
      std::string path = directory_ + "/" + name;
      unlink(path.c_str());
    }
    rmdir(directory_.c_str());
  }
}

bool TmuxSession::Installed() {
  static const bool installed = CaptureCommand({"tmux", "-V"}).rfind("tmux ", 0) == 0;
  return installed;
}

std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) {
  // -f /dev/null keeps the user's tmux configuration out of the tests.
  std::vector<std::string> command = {"tmux", "-L", socket_, "-f", "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return CaptureCommand(command);
}

std::string TmuxSession::ReadFile(const std::string& name) const {
  return Trimmed(ReadWholeFile(directory_ + "/" + name));
}

bool TmuxSession::Start(const std::string& program, int columns, int rows, const std::string& lang) {
  return !program.empty() && StartCommand("'" + program + "'", columns, rows, lang);
}

bool TmuxSession::StartCommand(const std::string& command, int columns, int rows,
                               const std::string& lang) {
  if (directory_.empty()) return false;
  {
    // The block closes the stream, so the script is complete on disk before tmux runs it.
    std::ofstream script(directory_ + "/run.sh");
    // A recorded run waits until the pane's output is piped to the record.
    if (recording_) {
      script << "while [ ! -e '" << directory_ << "/gate' ]; do sleep 0.01; done\n";
    }
    // LC_ALL and LC_CTYPE would override LANG. The exit code is saved at once, as the next stty
    // replaces $?. rc comes last and by renaming, so whoever sees it sees a whole number, with the
    // settings in "after" already written.
    script << "unset LC_ALL LC_CTYPE\n"
           << "export LANG='" << lang << "'\n"
           << "stty -g > '" << directory_ << "/before'\n"
           << command << "\n"
           << "code=$?\n"
           << "stty -g > '" << directory_ << "/after'\n"
           << "echo $code > '" << directory_ << "/rc.part' && mv '" << directory_ << "/rc.part' '"
           << directory_ << "/rc'\n"
           << "exec sleep 600\n";
  }
  Tmux({"new-session", "-d", "-s", kSession, "-x", std::to_string(columns), "-y",
        std::to_string(rows), "sh " + directory_ + "/run.sh"});
  started_ = true;
  if (recording_) {
    // The gate is made only once the pipe has been asked for; otherwise the program's first bytes
    // could miss the record.
    Tmux({"pipe-pane", "-O", "-t", kSession, "cat > '" + directory_ + "/output'"});
    std::ofstream gate(directory_ + "/gate");
  }
  const long deadline = NowMs() + CommandTimeoutMs;
  while (NowMs() < deadline) {
    // A short program can be over between two polls, so a written rc counts as started too.
    if (ProgramPid() != 0 || !ReadFile("rc").empty()) return true;
    SleepMs(PollIntervalMs);
  }
  return false;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> command = {"send-keys", "-t", kSession};
  command.insert(command.end(), keys.begin(), keys.end());
  Tmux(command);
}

// "--": a text that starts with "-" is text, not an option.
void TmuxSession::SendLiteral(const std::string& text) {
  Tmux({"send-keys", "-t", kSession, "-l", "--", text});
}

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> command = {"send-keys", "-t", kSession, "-H"};
  for (char c : bytes) {
    char hex[4];
    // The cast stops bytes from 0x80 up being sign-extended: 0xe9 gives e9, while a signed char
    // would print as ffffffe9 and be cut to fit.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    command.push_back(hex);
  }
  Tmux(command);
}

void TmuxSession::Paste(const std::string& text) {
  Tmux({"set-buffer", "--", text});
  Tmux({"paste-buffer", "-p", "-r", "-d", "-t", kSession});
}

std::vector<std::string> TmuxSession::HistoryAndScreen() {
  std::string text = Tmux({"capture-pane", "-p", "-S", "-", "-t", kSession});
  std::vector<std::string> rows;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) rows.push_back(Trimmed(line));
  return rows;
}

std::vector<std::string> TmuxSession::Screen() {
  std::string text = Tmux({"capture-pane", "-p", "-t", kSession});
  std::vector<std::string> rows;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) rows.push_back(Trimmed(line));
  return rows;
}

std::string TmuxSession::ScreenText() {
  std::string joined;
  for (const std::string& row : Screen()) joined += "|" + row + "\n";
  return joined;
}

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) {
  // The loop tests its deadline at the end, so the screen is looked at once even with a timeout of
  // 0.
  const long deadline = NowMs() + timeoutMs;
  do {
    for (const std::string& row : Screen()) {
      if (row.find(text) != std::string::npos) return true;
    }
    SleepMs(PollIntervalMs);
  } while (NowMs() < deadline);
  return false;
}

bool TmuxSession::WaitForRow(int row, const std::string& text, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  do {
    std::vector<std::string> rows = Screen();
    if (row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)] == text) return true;
    SleepMs(PollIntervalMs);
  } while (NowMs() < deadline);
  return false;
}

bool TmuxSession::Cursor(int* column, int* row) {
  std::string text = Tmux({"display-message", "-p", "-t", kSession, "#{cursor_x} #{cursor_y}"});
  // Empty output from tmux stores nothing and gives false.
  return std::sscanf(text.c_str(), "%d %d", column, row) == 2;
}

bool TmuxSession::WaitForCursor(int column, int row, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  do {
    int c = -1, r = -1;
    if (Cursor(&c, &r) && c == column && r == row) return true;
    SleepMs(PollIntervalMs);
  } while (NowMs() < deadline);
  return false;
}

bool TmuxSession::WaitForExit(int* exitCode, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  do {
    std::string rc = ReadFile("rc");
    if (!rc.empty()) {
      *exitCode = std::atoi(rc.c_str());
      return true;
    }
    SleepMs(PollIntervalMs);
  } while (NowMs() < deadline);
  return false;
}

std::string TmuxSession::Format(const std::string& format) {
  return Trimmed(Tmux({"display-message", "-p", "-t", kSession, format}));
}

std::string TmuxSession::Output() const { return ReadWholeFile(directory_ + "/output"); }

std::string TmuxSession::SettingsBefore() { return ReadFile("before"); }
std::string TmuxSession::SettingsAfter() { return ReadFile("after"); }

std::string TmuxSession::SettingsNow() {
  std::string tty = Trimmed(Tmux({"display-message", "-p", "-t", kSession, "#{pane_tty}"}));
  // O_NOCTTY keeps the pane's terminal from becoming the test's own controlling terminal.
  int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "";
  termios settings{};
  bool ok = tcgetattr(fd, &settings) == 0;
  close(fd);
  if (!ok) return "";
  char text[96];
  std::snprintf(text, sizeof text, "iflag=%x oflag=%x lflag=%x", settings.c_iflag, settings.c_oflag,
                settings.c_lflag);
  return text;
}

int TmuxSession::ProgramPid() {
  std::string shell = Trimmed(Tmux({"display-message", "-p", "-t", kSession, "#{pane_pid}"}));
  if (shell.empty()) return 0;
  std::string children = ReadWholeFile("/proc/" + shell + "/task/" + shell + "/children");
  std::stringstream pids(children);
  for (std::string pid; pids >> pid;) {
    // The shell's children are stty, the program (or the first of a pipeline) and, at the end,
    // sleep.
    std::string cmdline = ReadWholeFile("/proc/" + pid + "/cmdline");
    // cmdline begins with the name the child was started by, so the prefixes pass over the
    // wrapper's helpers. An empty one belongs to a child that has ended but is not yet reaped.
    if (cmdline.rfind("stty", 0) != 0 && cmdline.rfind("sleep", 0) != 0 &&
        cmdline.rfind("mv", 0) != 0 && !cmdline.empty()) {
      return std::atoi(pid.c_str());
    }
  }
  return 0;
}

bool TmuxSession::Signal(int signal) {
  int pid = ProgramPid();
  // Without the check for 0, kill would signal the test's whole process group.
  return pid != 0 && kill(pid, signal) == 0;
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace umova::e2e
