// Running a program in pyte, a terminal emulator in Python (tests/e2e/pyte_run.py) used by
// test and recording tools: it answers the program's requests and takes NEL, like a few other
// emulators, as a line feed alone.
#pragma once

#include <string>
#include <vector>

namespace umova::e2e {

// What a run in pyte came to.
struct PyteRun {
  bool ran = false;        // pyte ran the program and said what came of it
  std::string exit;        // the exit code, "-N" after signal N, "none" when it ran on
  int cursorColumn = -1;
  int cursorRow = -1;
  bool cursorHidden = false;
  std::vector<std::string> rows;     // the screen, trailing blanks dropped, top first
  std::vector<std::string> history;  // the rows scrolled off its top, oldest first
  bool settingsSame = false;         // the terminal's settings as they were before
  std::string output;                // all pyte_run.py wrote, for messages
};

// The steps of a run: typing, waiting for a text on the screen, pausing, signals.
class PyteSteps {
 public:
  PyteSteps& Type(const std::string& bytes);
  PyteSteps& Wait(const std::string& text);
  PyteSteps& Sleep(int ms);
  PyteSteps& Signal(const std::string& name);  // "TERM", "TSTP", ...
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Whether a Python with pyte is there (UMOVA_PYTHON, /usr/bin/python3 or python3); why not.
bool PyteAvailable(std::string* why);

// Runs the shell command `command` in pyte on a terminal of `columns` × `rows` named `term`,
// with LANG=C.UTF-8, through `steps`, and waits for it to end.
PyteRun RunInPyte(const std::string& command, const PyteSteps& steps, int columns = 80,
                  int rows = 25, const std::string& term = "xterm-256color");

// The screen that the bytes in the file at `path` give in pyte, from a blank one.
PyteRun ReplayInPyte(const std::string& path, int columns, int rows);

}  // namespace umova::e2e
