// umova's entry: the machine behind the program, start-up, the console, and the dialogue once.
#include "dialogue/dialogue.h"
#include "platform/boot/boot_standard_handles.h"
#include "runtime/console/console.h"
#include "runtime/system/stack_check.h"
#include "runtime/system/start_up.h"
#include "usage.h"

int main(int argc, char** argv) {
  // --help and --version answer before anything touches the terminal; any other argument is
  // left alone.
  if (argc > 1) {
    if (auto code = umova::usage::AnswerUsageRequest(argv[1])) return *code;
  }
  // The screen and keyboard are a terminal where standard output or input is one, and plain
  // pipes where not.
  umova::boot::BootMachineOnStandardHandles();
  umova::system::StartUp();
  umova::console::InstallConsole();
  umova::system::StackCheck(0);
  umova::dialogue::RunDialogue();
}
