// The one end sequence through which every run finishes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/system/run_time_stop.h"

extern "C" const char __executable_start[];

namespace {

void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(1, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

char HexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

}  // namespace

[[noreturn]] void EndProgram(std::uint16_t code) { _exit(code & 0xFF); }

[[noreturn]] void RunTimeStop(std::uint16_t number, CodePlace place) {
  if (place != nullptr) {
    auto offset = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(place) -
                                             reinterpret_cast<std::uintptr_t>(__executable_start));
    char line[] = "Runtime error 000 at 0000:0000.\r\n";
    unsigned code = number & 0xFFu;
    line[14] = static_cast<char>('0' + code / 100);
    line[15] = static_cast<char>('0' + code / 10 % 10);
    line[16] = static_cast<char>('0' + code % 10);
    for (int i = 0; i < 4; ++i) {
      line[21 + i] = HexDigit(offset >> (28 - 4 * i));
      line[26 + i] = HexDigit(offset >> (12 - 4 * i));
    }
    WriteAll(line, sizeof line - 1);
  }
  _exit(number & 0xFF);
}
