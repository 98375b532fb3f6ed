// The DOS services that reach the operating system.
#include <unistd.h>

#include <csignal>

#include "platform/host/write_all.h"
#include "platform/pc/display.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

using host::WriteAllToFd;

void DosDirectConsoleOutput(std::uint8_t character) {
  Machine.breakUnchecked = true;
  PresentScreen();
  Machine.breakUnchecked = false;
  WriteAllToFd(STDOUT_FILENO, &character, 1);
}

[[noreturn]] void DosExit(std::uint8_t code) {
  Machine.breakUnchecked = true;
  ShutdownFrontEnds();
  _exit(code);
}

[[noreturn]] void EndBySignal(int signal) {
  Machine.breakUnchecked = true;  // the end by a signal stays that signal's
  ShutdownFrontEnds();
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}

}  // namespace umova::pc
