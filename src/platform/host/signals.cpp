// The operating system's signals: handlers that mark, and the main flow's acting on the marks.
#include "platform/host/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/pc/front_end.h"
#include "platform/pc/pc.h"

namespace {

constexpr int MarkCount = 4;
constexpr std::uint8_t DivideFaultVector = 0x00;
constexpr std::uint8_t CtrlBreakVector = 0x1B;
constexpr std::uint8_t OsBreakVector = 0x23;

volatile std::sig_atomic_t marks[MarkCount];
volatile std::sig_atomic_t breakArmed;
volatile std::sig_atomic_t osBreakArmed;
volatile std::sig_atomic_t divideFaultArmed;
void (*volatile emergencyRestore)();
const void* volatile faultAddress;
int wakePipe[2] = {-1, -1};
bool acting;

void Wake() {
  if (wakePipe[1] < 0) return;
  char byte = 0;
  // The pipe is non-blocking: when it is full, a wake is already waiting.
  ssize_t written = write(wakePipe[1], &byte, 1);
  (void)written;
}

void DrainWake() {
  if (wakePipe[0] < 0) return;
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

void Mark(SignalMark mark) {
  marks[static_cast<int>(mark)] = 1;
  Wake();
}

// From a handler: the system's default action for `signal`, once the terminal is given back.
// The signal is blocked while its handler runs, so it strikes as the handler returns (a fault
// strikes again at the faulting instruction).
void DefaultFromHandler(int signal) {
  RunEmergencyRestore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnBreakSignal(int signal) {
  int savedErrno = errno;
  if (breakArmed) {
    Mark(SignalMark::Interrupt);
  } else {
    DefaultFromHandler(signal);
  }
  errno = savedErrno;
}

void OnTerminateSignal(int signal) {
  int savedErrno = errno;
  if (osBreakArmed) {
    Mark(SignalMark::Terminate);
  } else {
    DefaultFromHandler(signal);
  }
  errno = savedErrno;
}

void OnContinueSignal(int) {
  int savedErrno = errno;
  Mark(SignalMark::Continued);
  errno = savedErrno;
}

void OnResizeSignal(int) {
  int savedErrno = errno;
  Mark(SignalMark::Resized);
  errno = savedErrno;
}

void OnStopSignal(int) {
  int savedErrno = errno;
  RunEmergencyRestore();
  std::raise(SIGSTOP);
  Mark(SignalMark::Continued);
  errno = savedErrno;
}

void OnCrashSignal(int signal) { DefaultFromHandler(signal); }

void OnDivideFault(int signal, siginfo_t* info, void*) {
  InterruptHandler handler = divideFaultArmed ? DosGetVector(DivideFaultVector) : nullptr;
  if (handler == nullptr) {
    DefaultFromHandler(signal);
    return;
  }
  faultAddress = info->si_addr;
  // The handler never returns to the faulting instruction; let a later fault reach us too.
  sigset_t fault;
  sigemptyset(&fault);
  sigaddset(&fault, SIGFPE);
  sigprocmask(SIG_UNBLOCK, &fault, nullptr);
  handler();
  DefaultFromHandler(signal);
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void InstallDivideFault() {
  struct sigaction action {};
  action.sa_sigaction = OnDivideFault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGFPE, &action, nullptr);
}

void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int& fd : wakePipe) {
    // With a standard handle closed, the pipe would take its number and the program's input
    // or output would go through it: keep it above them.
    if (fd <= STDERR_FILENO) {
      int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
      close(fd);
      fd = moved;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

void InstallSignalHandling() {
  OpenWakePipe();
  Install(SIGINT, OnBreakSignal);
  Install(SIGTERM, OnTerminateSignal);
  Install(SIGHUP, OnTerminateSignal);
  Install(SIGCONT, OnContinueSignal);
  Install(SIGWINCH, OnResizeSignal);
  Install(SIGTSTP, OnStopSignal);
  for (int crash : {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGQUIT}) Install(crash, OnCrashSignal);
  InstallDivideFault();
  std::signal(SIGPIPE, SIG_IGN);
}

void ClearSignalMarks() {
  DrainWake();
  for (auto& mark : marks) mark = 0;
  faultAddress = nullptr;
  acting = false;
}

void SetEmergencyRestore(void (*restore)()) { emergencyRestore = restore; }

void RunEmergencyRestore() {
  void (*restore)() = emergencyRestore;
  if (restore != nullptr) restore();
}

int SignalWakeFd() { return wakePipe[0]; }

bool TakeSignalMark(SignalMark mark) {
  auto index = static_cast<int>(mark);
  if (marks[index] == 0) return false;
  marks[index] = 0;
  // A mark set again while this drains loses its wake byte but keeps its flag, which the
  // next look finds: the main flow looks at the marks before every wait.
  DrainWake();
  return true;
}

void SignalVectorArmed(std::uint8_t vector, bool armed) {
  std::sig_atomic_t value = armed ? 1 : 0;
  if (vector == CtrlBreakVector) breakArmed = value;
  if (vector == OsBreakVector) osBreakArmed = value;
  if (vector == DivideFaultVector) divideFaultArmed = value;
}

void PlatformActOnSignals() {
  // The break and the operating system's break may start the program's end, which calls the
  // services again: act once at a time.
  if (acting) return;
  acting = true;
  if (TakeSignalMark(SignalMark::Interrupt)) KeyboardCtrlBreak();
  if (TakeSignalMark(SignalMark::Terminate) && DosGetVector(OsBreakVector) != nullptr) {
    RaiseInterrupt(OsBreakVector);
  }
  acting = false;
}

const void* FaultAddress() { return faultAddress; }
