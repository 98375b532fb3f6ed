// Running a program in GNU screen, itself shown in a tmux pane of the size asked for. The
// program runs under the same small shell wrapper as in tmux (settings before and after, the
// exit code); keys go in through screen's own "stuff", and its picture comes out of screen's
// "hardcopy", so what is checked is screen's own idea of the terminal.
#pragma once

#include <string>
#include <vector>

#include "tmux_harness.h"

namespace umova::e2e {

class GnuScreenSession {
 public:
  GnuScreenSession();
  ~GnuScreenSession();
  GnuScreenSession(const GnuScreenSession&) = delete;
  GnuScreenSession& operator=(const GnuScreenSession&) = delete;

  // Whether GNU screen can be run (found on PATH); asked once.
  static bool Installed();

  // Starts the shell command `command` in a screen window of `columns` × `rows`, LANG=C.UTF-8.
  bool StartCommand(const std::string& command, int columns = 80, int rows = 25);
  // Bytes into the window, as typed.
  void Stuff(const std::string& bytes);

  std::vector<std::string> Screen();  // the window's rows, trailing blanks dropped
  std::string ScreenText();
  bool WaitForRow(int row, const std::string& text, int timeoutMs = 5000);
  bool WaitForExit(int* exitCode, int timeoutMs = 5000);
  std::string SettingsBefore();
  std::string SettingsAfter();

 private:
  std::string Screen(const std::vector<std::string>& command);

  TmuxSession tmux_;
  std::string folder_;
};

}  // namespace umova::e2e
