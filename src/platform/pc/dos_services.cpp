// The DOS services that reach the operating system.
#include <unistd.h>

#include <csignal>

#include "platform/host/write_all.h"
#include "platform/pc/display.h"
#include "platform/pc/front_end.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

using host::WriteAllToFd;

namespace {

// As at the operating system's break, which a lost output raises while the program runs.
constexpr std::uint8_t LostOutputExitCode = 0xFF;

// The report's writes are not looked at.
void ToStandardOutput(std::uint8_t character) { WriteAllToFd(STDOUT_FILENO, &character, 1); }

}  // namespace

void ScreenFrontEnd::DirectOutput(std::uint8_t character) { ToStandardOutput(character); }

void DosDirectConsoleOutput(std::uint8_t character) {
  Machine.breakUnchecked = true;
  PresentScreen();
  Machine.breakUnchecked = false;
  if (Machine.screen != nullptr) {
    Machine.screen->DirectOutput(character);
  } else {
    ToStandardOutput(character);
  }
}

[[noreturn]] void DosExit(std::uint8_t code) {
  Machine.breakUnchecked = true;
  ShutdownFrontEnds();
  // The last picture goes out here, after the program's break handler is gone: a run whose
  // output was lost, then or before, does not end as a success.
  if (code == 0 && Machine.outputLost) code = LostOutputExitCode;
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
