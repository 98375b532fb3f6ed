// Running a program in a real terminal emulator on an X server without a screen (Xvfb), typed
// at with real key events: xdotool's XTEST path, as a keyboard would, after the window is
// focused (xterm ignores the synthetic events of XSendEvent).
//
// The program runs under `script` inside the terminal, so that every byte it writes is kept;
// the screen those bytes give is read with pyte. A small shell wrapper records the terminal's
// settings (stty -g) before and after the program, and its exit code.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace umova::e2e {

class XTerminalSession {
 public:
  enum class Kind { Xterm, Kitty };

  explicit XTerminalSession(Kind kind) : kind_(kind) {}
  ~XTerminalSession();  // ends the terminal and the X server, removes the files
  XTerminalSession(const XTerminalSession&) = delete;
  XTerminalSession& operator=(const XTerminalSession&) = delete;

  // Whether Xvfb, xdotool, script and the terminal are on PATH; why not.
  static bool Installed(Kind kind, std::string* why);

  // Starts an X server, the terminal of `columns` × `rows` on it running the shell command
  // `command` (LANG=C.UTF-8), and focuses its window. False, with why(), when any of it fails.
  bool Start(const std::string& command, int columns = 80, int rows = 25);
  const std::string& why() const { return why_; }

  // Key events, in xdotool's names ("Return", "alt+5", "KP_Enter", "ctrl+c", "Escape 5" as
  // two), `delayMs` between them; and text typed key by key.
  void Keys(const std::vector<std::string>& keys, int delayMs = 30);
  void Type(const std::string& text);

  // The bytes the program (and its wrapper) wrote so far.
  std::string Output() const;
  bool WaitForOutput(const std::string& text, int timeoutMs = 10000) const;

  // Waits for the program to end; its exit code.
  bool WaitForExit(int* code, int timeoutMs = 10000) const;
  std::string SettingsBefore() const;
  std::string SettingsAfter() const;

  // The screen that what the program wrote gives (pyte; empty rows when pyte is missing), and
  // the cursor.
  std::vector<std::string> ScreenRows(int* cursorColumn = nullptr, int* cursorRow = nullptr) const;
  std::string ScreenText() const;

 private:
  std::string Xdotool(const std::vector<std::string>& arguments) const;
  bool StartServer();
  bool StartTerminal(int columns, int rows);

  Kind kind_;
  std::string folder_;
  std::string display_;
  std::string window_;
  std::string why_;
  int columns_ = 80;
  int rows_ = 25;
  pid_t server_ = 0;
  pid_t terminal_ = 0;
};

}  // namespace umova::e2e
