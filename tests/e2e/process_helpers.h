// What the harnesses that run programs in real terminals share: running a command with its
// output captured, bounded waits, and the files a run leaves.
#pragma once

#include <string>
#include <vector>

namespace umova::e2e {

// Runs a command (argv[0] looked up on PATH) with its standard output captured, standard input
// and error on /dev/null; killed if it takes longer than `timeoutMs`.
std::string CaptureCommand(const std::vector<std::string>& arguments, int timeoutMs = 5000);
// The same, giving the command's exit code (-1 when it could not run or was killed).
int CaptureCommandStatus(const std::vector<std::string>& arguments, std::string* output,
                     int timeoutMs = 5000);

long NowMs();
void SleepMs(int ms);

// Drops trailing line ends and blanks.
std::string Trimmed(std::string text);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);

// A fresh private folder under the system's temporary folder (empty when none could be made);
// RemoveFolder deletes it with all it holds.
std::string MakeTemporaryFolder(const char* prefix);
void RemoveFolder(const std::string& path);

// Single quotes around `text` for a POSIX shell, whatever it holds.
std::string ShellQuoted(const std::string& text);

// Waits up to `timeoutMs` for `ready` to hold, looking every 20 ms.
template <typename Ready>
bool WaitUntil(Ready ready, int timeoutMs) {
  const long deadline = NowMs() + timeoutMs;
  do {
    if (ready()) return true;
    SleepMs(20);
  } while (NowMs() < deadline);
  return ready();
}

}  // namespace umova::e2e
