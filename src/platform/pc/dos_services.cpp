// The DOS services that reach the operating system, and the console's hand-over to the screen
// front end.
#include <unistd.h>

#include <csignal>

#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"
#include "platform/host/write_all.h"

namespace {

void ShutdownFrontEnds() {
  ScreenFrontEnd* screen = Machine.screen;
  KeyFrontEnd* keys = Machine.keys;
  // Whatever the shutdowns call must not reach them again.
  Machine.screen = nullptr;
  Machine.keys = nullptr;
  if (screen != nullptr) screen->Shutdown();
  if (keys != nullptr) keys->Shutdown();
}

}  // namespace

void PassOnScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  if (Machine.screen != nullptr && count > 0) Machine.screen->ScreenBytes(bytes, count);
}

void PresentScreen() {
  if (Machine.screen != nullptr) Machine.screen->Present();
}

void DosDirectConsoleOutput(std::uint8_t character) {
  PresentScreen();
  WriteAllToFd(STDOUT_FILENO, &character, 1);
}

[[noreturn]] void DosExit(std::uint8_t code) {
  ShutdownFrontEnds();
  _exit(code);
}

[[noreturn]] void EndBySignal(int signal) {
  ShutdownFrontEnds();
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}
