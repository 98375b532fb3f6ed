// umova's entry: the machine behind the program, start-up, the console, and the dialogue once.
#include "dialogue/dialogue.h"
#include "platform/boot/boot.h"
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
  // The screen and keyboard are a terminal, plain pipes or a web page, as the build and the
  // standard handles have it.
  umova::boot::Boot();
  umova::system::StartUp();
  umova::console::InstallConsole();
  umova::system::StackCheck(0);
  umova::dialogue::RunDialogue();
}
