// The converter's command line: arbitrary words (split at zero bytes) are parsed and, where
// they name no file, run on an empty standard input. The parse refuses exactly what the run
// ends with 2 for, and a run ends with one of the documented codes.
//
// Input: the words, each ended by a zero byte.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/real6/command_line.h"
#include "tools/real6/converter.h"
#include "tools/real6/exit_codes.h"

namespace umova::fuzz {

using namespace converter;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

int Opened(const char* path, int flags) {
  int fd = open(path, flags | O_CLOEXEC);
  Require(fd >= 0);
  return fd;
}

// A file that `decode --binary` would read: anything but standard input.
bool NamesAFile(const CommandLine& line) {
  if (line.command.action != Action::Decode || !line.command.binary) return false;
  for (std::string_view operand : line.command.operands) {
    if (operand != "-") return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 512) return -1;
  static const int empty = Opened("/dev/null", O_RDONLY);
  static const int nowhere = Opened("/dev/null", O_WRONLY);
  static const int output = memfd_create("real6-output", MFD_CLOEXEC);
  std::vector<std::string_view> words;
  const char* text = reinterpret_cast<const char*>(data);
  for (std::size_t start = 0, i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      if (i > start || i < size) words.emplace_back(text + start, i - start);
      start = i + 1;
    }
    if (words.size() == 32) break;
  }
  CommandLine line = ParseCommandLine(words);
  Require(line.error.empty() || line.error.size() < 1024);
  if (NamesAFile(line)) return 0;
  Require(ftruncate(output, 0) == 0 && lseek(output, 0, SEEK_SET) == 0);
  int code = RunConverter(words, Streams{empty, output, nowhere});
  Require(line.error.empty() ? code == ExitConverted || code == ExitBadValue : code == ExitUsage);
  return 0;
}

}  // namespace umova::fuzz
