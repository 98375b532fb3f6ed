/*
 * Drives a GNU screen session through files in one temporary folder. StartCommand must succeed
 * first: it writes a wrapper script there and launches screen inside the tmux pane. The wrapper
 * leaves the terminal settings and the exit code as files, screen leaves its hardcopy beside them,
 * and the waiting methods poll these until they have content.
 */
#include "gnu_screen_harness.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "process_helpers.h"

namespace umova::e2e {

namespace {

constexpr const char* kSession = "umova";

}  // namespace

GnuScreenSession::GnuScreenSession() : folder_(MakeTemporaryFolder("umova-screen")) {
  // Screen accepts a socket directory only with mode 0700. A directory per session also keeps the
  // fixed session name from clashing.
  if (!folder_.empty()) mkdir((folder_ + "/sockets").c_str(), 0700);
}

GnuScreenSession::~GnuScreenSession() {
  // Quit travels through the socket in folder_, so it must come before the folder is removed.
  if (!folder_.empty()) Screen({"-X", "quit"});
  RemoveFolder(folder_);
}

bool GnuScreenSession::Installed() {
  static const bool installed = [] {
    std::string version = CaptureCommand({"screen", "--version"});
    return version.find("Screen version") != std::string::npos;
  }();
  return installed;
}

std::string GnuScreenSession::Screen(const std::vector<std::string>& command) {
  std::vector<std::string> full = {"env", "SCREENDIR=" + folder_ + "/sockets", "screen", "-S",
                                   kSession, "-p", "0"};
  full.insert(full.end(), command.begin(), command.end());
  return CaptureCommand(full);
}

bool GnuScreenSession::StartCommand(const std::string& command, int columns, int rows) {
  if (folder_.empty()) return false;
  const std::string f = ShellQuoted(folder_);
  WriteWholeFile(folder_ + "/screenrc", "startup_message off\nvbell off\n");
  // The exit code goes to rc.part and is then renamed, so a poll never finds a half-written rc,
  // and "after" is complete by then. LC_ALL and LC_CTYPE would override LANG. The final sleep
  // keeps the window open, so its rows can still be read once the command has ended.
  WriteWholeFile(folder_ + "/run.sh",
                 "unset LC_ALL LC_CTYPE\nexport LANG=C.UTF-8\nstty -g > " + f + "/before\n" +
                     command + "\ncode=$?\nstty -g > " + f + "/after\necho $code > " + f +
                     "/rc.part && mv " + f + "/rc.part " + f + "/rc\nexec sleep 600\n");
  const bool started = tmux_.StartCommand(
      "SCREENDIR=" + ShellQuoted(folder_ + "/sockets") + " screen -S " + kSession + " -c " + f +
          "/screenrc sh " + f + "/run.sh",
      columns, rows);
  // Started once screen's window has run the wrapper's first line.
  return started && WaitUntil([&] { return !ReadWholeFile(folder_ + "/before").empty(); }, 5000);
}

void GnuScreenSession::Stuff(const std::string& bytes) {
  // Every byte in octal, so that screen's own escapes (^X, \\) read nothing into them.
  std::string escaped;
  for (char byte : bytes) {
    char octal[8];
    // ESC [ A becomes \033\133\101. The cast keeps a byte above 0x7F at three digits (0xC3 gives
    // \303) where char is signed.
    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(byte));
    escaped += octal;
  }
  Screen({"-X", "stuff", escaped});
}

std::vector<std::string> GnuScreenSession::Screen() {
  const std::string copy = folder_ + "/hardcopy";
  // The old copy must go first, or the wait below would end at once on the previous picture.
  std::remove(copy.c_str());
  Screen({"-X", "hardcopy", copy});
  WaitUntil([&] { return !ReadWholeFile(copy).empty(); }, 2000);
  std::vector<std::string> rows;
  std::stringstream lines(ReadWholeFile(copy));
  for (std::string line; std::getline(lines, line);) rows.push_back(Trimmed(line));
  return rows;
}

std::string GnuScreenSession::ScreenText() {
  std::string text;
  for (const std::string& row : Screen()) text += "|" + row + "\n";
  return text;
}

bool GnuScreenSession::WaitForRow(int row, const std::string& text, int timeoutMs) {
  // Each poll takes a fresh hardcopy; a row past its end counts as not there yet.
  return WaitUntil([&] {
    std::vector<std::string> rows = Screen();
    return row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)] == text;
  }, timeoutMs);
}

bool GnuScreenSession::WaitForExit(int* exitCode, int timeoutMs) {
  const bool ended = WaitUntil([&] { return !Trimmed(ReadWholeFile(folder_ + "/rc")).empty(); },
                               timeoutMs);
  if (ended) *exitCode = std::atoi(ReadWholeFile(folder_ + "/rc").c_str());
  return ended;
}

std::string GnuScreenSession::SettingsBefore() {
  return Trimmed(ReadWholeFile(folder_ + "/before"));
}

std::string GnuScreenSession::SettingsAfter() {
  return Trimmed(ReadWholeFile(folder_ + "/after"));
}

}  // namespace umova::e2e
