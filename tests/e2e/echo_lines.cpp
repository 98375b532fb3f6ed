// A small program for the terminal tests, built on the console and the streams like the
// dialogue: it clears the screen, then reads lines and writes each one back behind "> ", until
// a line reads "quit" (exit code 0). Ctrl-Break ends it as it ends the dialogue.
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
    if (line.length == 4 && std::memcmp(line.chars, "quit", 4) == 0) EndProgram(0);
    WriteText(StdOutput, TextOf("> "), 0);
    WriteText(StdOutput, line, 0);
    EndLine(StdOutput);
    CheckIoStatus();
  }
}

}  // namespace

}  // namespace umova::e2e

int main() { umova::e2e::EchoLines(); }
