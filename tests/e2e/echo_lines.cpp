// A small program for the terminal tests, built on the console and the streams like the
// dialogue: it clears the screen, then reads lines and writes each one back behind "> ", until
// a line reads "quit" (exit code 0). Ctrl-Break ends it as it ends the dialogue. A line that
// reads "overflow" makes it call itself until its stack is gone: a real stack overflow.
#include <cstring>

#include "platform/boot/boot_standard_handles.h"
#include "runtime/console/console.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/system/start_up.h"
#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "runtime/text/write_statements.h"

namespace umova::e2e {

using boot::BootMachineOnStandardHandles;
using console::ClearScreen;
using console::InstallConsole;
using system::EndProgram;
using system::StartUp;
using text::CheckIoStatus;
using text::EndLine;
using text::ReadText;
using text::SkipLine;
using text::StdInput;
using text::StdOutput;
using text::Text;
using text::TextCapacity;
using text::TextOf;
using text::WriteText;

namespace {

volatile bool deeper = true;

[[gnu::noinline]] int Overflow(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (!deeper) return depth;
  return Overflow(depth + 1) + frame[0];
}

bool Is(const Text& line, const char* word) {
  return line.length == std::strlen(word) && std::memcmp(line.chars, word, line.length) == 0;
}

[[noreturn]] void EchoLines() {
  BootMachineOnStandardHandles();
  StartUp();
  InstallConsole();
  ClearScreen();
  WriteText(StdOutput, TextOf("echo lines"), 0);
  EndLine(StdOutput);
  CheckIoStatus();
  for (;;) {
    Text line = ReadText(StdInput, TextCapacity);
    SkipLine(StdInput);
    CheckIoStatus();
    if (Is(line, "quit")) EndProgram(0);
    if (Is(line, "overflow")) Overflow(0);
    WriteText(StdOutput, TextOf("> "), 0);
    WriteText(StdOutput, line, 0);
    EndLine(StdOutput);
    CheckIoStatus();
  }
}

}  // namespace

}  // namespace umova::e2e

int main() { umova::e2e::EchoLines(); }
