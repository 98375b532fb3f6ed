// Running a program on a pseudo-terminal the test makes: the terminal is the program's
// controlling terminal and all three of its standard handles; the test holds the other side,
// reads what the program shows, and looks at the terminal's settings.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>

namespace umova::e2e {

class PtyProgram {
 public:
  PtyProgram() = default;
  ~PtyProgram();  // kills and reaps a program still running; closes the terminal
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Starts `path` with no arguments on a new pseudo-terminal, with no core dumps; `arrange`
  // runs in the child just before the exec. False when no terminal could be made.
  bool Start(const std::string& path, const std::function<void()>& arrange = [] {});

  // Before Start: bytes typed before the program runs, read by the terminal under its settings
  // at the time (cooked: each CR becomes LF), and its size (none by default).
  void TypeBeforeStart(const std::string& bytes) { typedBeforeStart_ = bytes; }
  void SetSize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
  }

  // Reads what the program writes until `text` has come (true) or `timeoutMs` has passed.
  bool AwaitOutput(const std::string& text, int timeoutMs = 3000);
  // Everything the program wrote that was read so far.
  const std::string& Output() const { return all_; }
  // Reads what the program writes for `ms`.
  void Pump(int ms);
  // Bytes into the terminal, as typed.
  void Type(const std::string& bytes);
  // The terminal's settings now, and as they were before the program started (taken before
  // it could change them, however fast it starts).
  termios Settings() const;
  const termios& SettingsAtStart() const { return atStart_; }
  // Puts `settings` on the terminal, as another program (a shell) would.
  void SetSettings(const termios& settings) const;
  // Suspends the terminal's output, as XOFF does (a Ctrl-S where the tty has ixon): the
  // program's writes wait from now on.
  void HoldOutput() const;
  // Lets it go on, as XON does (Ctrl-Q).
  void ReleaseOutput() const;
  // Whether the terminal's open file, which the program shares with the test as a shell's
  // terminal is shared with it, is non-blocking.
  bool NonBlocking() const;

  pid_t pid() const { return pid_; }
  // Waits for the program to end (true) and gives its wait status.
  bool AwaitEnd(int* status, int timeoutMs = 5000);
  // Waits for the program to end: its exit code, 128 + the signal that ended it, or -1 when
  // it has not ended in time.
  int AwaitExitCode(int timeoutMs = 5000);
  // Waits for the program to stop (true).
  bool AwaitStop(int timeoutMs = 3000);

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open, so that the terminal outlives the program
  pid_t pid_ = 0;
  termios atStart_{};
  std::string seen_;
  std::string all_;
  std::string typedBeforeStart_;
  int columns_ = 0, rows_ = 0;

  void Drain();
};

// Whether two terminal settings are the same: the modes and the control characters, as
// stty -g prints them.
bool SameSettings(const termios& a, const termios& b);

}  // namespace umova::e2e
