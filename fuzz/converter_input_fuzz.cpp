// The converter's input: arbitrary bytes on standard input for every way it reads them,
// hexadecimal words and binary records to decode, number words to encode. Every run ends
// with 0 or 1, and a run that ends with 0 wrote one line (or one record) for each value its
// input held.
//
// Input: a byte that picks the command, then the bytes of standard input.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/real6/converter.h"
#include "tools/real6/exit_codes.h"

namespace umova::fuzz {

using namespace converter;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Case {
  std::vector<std::string_view> arguments;
  enum { HexWords, Records, Numbers } reads;
  bool binaryOut;
};

const Case Cases[] = {
    {{"decode"}, Case::HexWords, false},
    {{"decode", "--exact"}, Case::HexWords, false},
    {{"decode", "--width", "12", "--decimals", "8"}, Case::HexWords, false},
    {{"decode", "--binary"}, Case::Records, false},
    {{"decode", "--binary", "--exact"}, Case::Records, false},
    {{"encode"}, Case::Numbers, false},
    {{"encode", "--binary"}, Case::Numbers, true},
};

bool Separates(std::uint8_t c) { return c <= 0x20; }

std::vector<std::string_view> WordsOf(std::string_view input) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < input.size()) {
    while (i < input.size() && Separates(static_cast<std::uint8_t>(input[i]))) ++i;
    std::size_t start = i;
    while (i < input.size() && !Separates(static_cast<std::uint8_t>(input[i]))) ++i;
    if (i > start) words.push_back(input.substr(start, i - start));
  }
  return words;
}

// How many values a converted input held.
std::size_t Values(const Case& command, std::string_view input) {
  if (command.reads == Case::Records) return input.size() / 6;
  std::vector<std::string_view> words = WordsOf(input);
  if (command.reads == Case::Numbers) return words.size();
  std::size_t bytes = 0;
  for (std::string_view word : words) bytes += word.size() == 1 ? 1 : word.size() / 2;
  return bytes / 6;
}

std::string Contents(int fd) {
  std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  Require(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));
  return text;
}

void Reset(int fd, std::string_view contents) {
  Require(ftruncate(fd, 0) == 0);
  Require(pwrite(fd, contents.data(), contents.size(), 0) == static_cast<ssize_t>(contents.size()));
  Require(lseek(fd, 0, SEEK_SET) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return -1;
  static const int input = memfd_create("real6-input", MFD_CLOEXEC);
  static const int output = memfd_create("real6-output", MFD_CLOEXEC);
  static const int errors = memfd_create("real6-errors", MFD_CLOEXEC);
  const Case& command = Cases[data[0] % std::size(Cases)];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Reset(input, bytes);
  Reset(output, {});
  Reset(errors, {});
  int code = RunConverter(command.arguments, Streams{input, output, errors});
  Require(code == ExitConverted || code == ExitBadValue);
  std::string written = Contents(output);
  std::string said = Contents(errors);
  // A failure says why, on a line of its own; a success says nothing.
  Require(code == ExitConverted ? said.empty() : said.rfind("real6: ", 0) == 0 && said.back() == '\n');
  if (code != ExitConverted) return 0;
  std::size_t values = Values(command, bytes);
  if (command.binaryOut) {
    Require(written.size() == 6 * values);
  } else {
    Require(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')) == values);
  }
  return 0;
}

}  // namespace umova::fuzz
