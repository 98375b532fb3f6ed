/*
 * Runs a Python script that drives pyte and turns its line-by-line report into a PyteRun.
 * PyteSteps gathers the steps as text, one to a line; RunInPyte puts them in a temporary file,
 * runs the script with its output captured and passes that to ReadRun. ReplayInPyte takes the same
 * path with a recorded file instead of steps. Both give back a default PyteRun when no Python has
 * pyte.
 */
#include "pyte_harness.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "process_helpers.h"

namespace umova::e2e {

namespace {

std::string ScriptPath() {
  const char* path = std::getenv("UMOVA_PYTE_RUN");
  return path != nullptr && path[0] != '\0' ? path : UMOVA_PYTE_RUN_PATH;
}

// The first Python that has pyte, or empty.
const std::string& Python() {
  // The search runs once per process and its result is kept, even an empty one; a later change of
  // UMOVA_PYTHON has no effect.
  static const std::string python = [] {
    std::vector<std::string> candidates = {"/usr/bin/python3", "python3"};
    if (const char* own = std::getenv("UMOVA_PYTHON"); own != nullptr && own[0] != '\0') {
      // Put in front, so that it wins over the other candidates if it can import pyte.
      candidates.insert(candidates.begin(), own);
    }
    for (const std::string& candidate : candidates) {
      std::string output;
      if (CaptureCommandStatus({candidate, "-c", "import pyte"}, &output) == 0) return candidate;
    }
    return std::string();
  }();
  return python;
}

}  // namespace

PyteSteps& PyteSteps::Type(const std::string& bytes) {
  text_ += "type ";
  for (char byte : bytes) {
    // Through unsigned char, byte 0xC3 prints as \xc3; a negative char would widen to ffffffc3.
    auto c = static_cast<unsigned char>(byte);
    // A step must stay on one line, so control bytes are escaped: CR becomes \x0d. The backslash
    // itself becomes \x5c, so that typed text cannot look like an escape.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      text_ += byte;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      text_ += hex;
    }
  }
  text_ += "\n";
  return *this;
}

PyteSteps& PyteSteps::Wait(const std::string& text) {
  text_ += "wait " + text + "\n";
  return *this;
}

PyteSteps& PyteSteps::Sleep(int ms) {
  text_ += "sleep " + std::to_string(ms) + "\n";
  return *this;
}

PyteSteps& PyteSteps::Signal(const std::string& name) {
  text_ += "signal " + name + "\n";
  return *this;
}

bool PyteAvailable(std::string* why) {
  if (!Python().empty()) return true;
  *why = "no Python with pyte (Debian: python3-pyte)";
  return false;
}

namespace {

void ReadRun(PyteRun* run) {
  std::stringstream lines(run->output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("exit ", 0) == 0) {
      run->exit = line.substr(5);
      run->ran = true;
    } else if (line.rfind("cursor ", 0) == 0) {
      int hidden = 0;
      std::sscanf(line.c_str(), "cursor %d %d %d", &run->cursorColumn, &run->cursorRow, &hidden);
      run->cursorHidden = hidden != 0;
    } else if (line.rfind("row ", 0) == 0 || line == "row") {
      // A blank row is kept as an empty string, so that an index into rows stays the row's place
      // on the screen.
      run->rows.push_back(line.size() > 4 ? line.substr(4) : "");
    } else if (line.rfind("history ", 0) == 0 || line == "history") {
      run->history.push_back(line.size() > 8 ? line.substr(8) : "");
    } else if (line.rfind("settings ", 0) == 0) {
      run->settingsSame = line == "settings 1";
    }
  }
}

}  // namespace

PyteRun ReplayInPyte(const std::string& path, int columns, int rows) {
  PyteRun run;
  if (Python().empty()) return run;
  CaptureCommandStatus({Python(), ScriptPath(), "--replay", path, std::to_string(columns),
                    std::to_string(rows)},
                   &run.output);
  ReadRun(&run);
  // For a replay, having rows is what counts as having run, whether or not an exit line came.
  run.ran = !run.rows.empty();
  return run;
}

PyteRun RunInPyte(const std::string& command, const PyteSteps& steps, int columns, int rows,
                  const std::string& term) {
  PyteRun run;
  if (Python().empty()) return run;
  const std::string folder = MakeTemporaryFolder("umova-pyte");
  if (folder.empty()) return run;
  WriteWholeFile(folder + "/steps", steps.Text());
  // LC_ALL and LC_CTYPE take precedence over LANG for the character set, so they are removed for
  // LANG=C.UTF-8 to count. The 30 seconds cover all the steps together, with their waits and
  // sleeps.
  CaptureCommandStatus({Python(), ScriptPath(), std::to_string(columns), std::to_string(rows),
                    folder + "/steps", "--", "env", "-u", "LC_ALL", "-u", "LC_CTYPE",
                    "LANG=C.UTF-8", "TERM=" + term, "sh", "-c", command},
                   &run.output, 30000);
  // Removed only after the script has ended, since the steps file lies in this folder.
  RemoveFolder(folder);
  ReadRun(&run);
  return run;
}

}  // namespace umova::e2e
