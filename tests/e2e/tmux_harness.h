// Running a program in a real terminal: a pane of a private tmux server.
//
// The program runs under a small shell wrapper that records the terminal's settings (stty -g)
// before and after it and its exit code, then keeps the pane open so that its last picture can
// be read. Every wait is bounded; the server is killed when the session ends.
#pragma once

#include <string>
#include <vector>

namespace umova::e2e {

class TmuxSession {
 public:
  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Whether tmux can be run at all (found on PATH); asked once.
  static bool Installed();

  // Starts `program` in a pane of `columns` × `rows` with the given locale (LANG). False when
  // tmux cannot start it or the program does not come up in time.
  bool Start(const std::string& program, int columns = 80, int rows = 25,
             const std::string& lang = "C.UTF-8");
  // The same for a shell command line (a pipeline, say); its exit code is the command's.
  bool StartCommand(const std::string& command, int columns = 80, int rows = 25,
                    const std::string& lang = "C.UTF-8");
  // Before Start: keep every byte the pane is sent from the very start, for Output().
  void RecordOutput() { recording_ = true; }
  // What the program (and the wrapper around it) sent to the terminal so far.
  std::string Output() const;

  // Keys in tmux's names ("Enter", "BSpace", "C-c", "Up", "F1") or, with Literal, text.
  void SendKeys(const std::vector<std::string>& keys);
  void SendLiteral(const std::string& text);
  // Bytes straight into the terminal's input, as a terminal would send them.
  void SendBytes(const std::string& bytes);
  // Pastes `text` as it stands (its line ends left alone), bracketed where the program asked
  // for bracketed pastes.
  void Paste(const std::string& text);

  // The pane's rows as shown now (trailing blanks dropped).
  std::vector<std::string> Screen();
  // The rows of its history, oldest first, then those shown.
  std::vector<std::string> HistoryAndScreen();
  std::string ScreenText();  // the rows joined with '\n', for messages
  // Waits until some row satisfies `match` (contains `text`, or equals it exactly).
  bool WaitForText(const std::string& text, int timeoutMs = 5000);
  bool WaitForRow(int row, const std::string& text, int timeoutMs = 5000);
  // The cursor as column, row.
  bool Cursor(int* column, int* row);
  // One of tmux's formats for the pane ("#{cursor_flag}", "#{history_size}"), as it reads now.
  std::string Format(const std::string& format);
  bool WaitForCursor(int column, int row, int timeoutMs = 5000);

  // Waits for the program to end; its exit code.
  bool WaitForExit(int* exitCode, int timeoutMs = 5000);
  // The terminal's settings as stty -g gave them in the pane before and after the program.
  std::string SettingsBefore();
  std::string SettingsAfter();
  // The terminal's settings now, read from outside the pane (stty -g form is not needed:
  // the raw termios flags as text).
  std::string SettingsNow();

  // The program's process id (a child of the pane's shell), 0 when it is not running.
  int ProgramPid();
  // Sends a signal to the program.
  bool Signal(int signal);
  // Gives the window a new size.
  void Resize(int columns, int rows);

 private:
  std::string Tmux(const std::vector<std::string>& arguments);
  std::string ReadFile(const std::string& name) const;

  std::string socket_;
  std::string directory_;
  bool started_ = false;
  bool recording_ = false;
};

}  // namespace umova::e2e
