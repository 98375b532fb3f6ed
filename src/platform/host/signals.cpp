// The signal handlers: they mark, or give the terminal back before the system's default.
#include "platform/host/signals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/host/signal_marks.h"

namespace {

void (*volatile emergencyRestore)();

// From a handler: the system's default action for `signal`, once the terminal is given back.
// The signal is blocked while its handler runs, so it strikes as the handler returns (a fault
// strikes again at the faulting instruction).
void DefaultFromHandler(int signal) {
  RunEmergencyRestore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Marks `mark` while the program claims it; otherwise the system's default.
void MarkOrDefault(int signal, SignalMark mark) {
  int savedErrno = errno;
  if (SignalClaimed(mark)) {
    SetSignalMark(mark);
  } else {
    DefaultFromHandler(signal);
  }
  errno = savedErrno;
}

void OnBreakSignal(int signal) { MarkOrDefault(signal, SignalMark::Interrupt); }

void OnTerminateSignal(int signal) { MarkOrDefault(signal, SignalMark::Terminate); }

void OnContinueSignal(int) {
  int savedErrno = errno;
  SetSignalMark(SignalMark::Continued);
  errno = savedErrno;
}

void OnResizeSignal(int) {
  int savedErrno = errno;
  SetSignalMark(SignalMark::Resized);
  errno = savedErrno;
}

void OnStopSignal(int) {
  int savedErrno = errno;
  RunEmergencyRestore();
  std::raise(SIGSTOP);
  SetSignalMark(SignalMark::Continued);
  errno = savedErrno;
}

void OnCrashSignal(int signal) { DefaultFromHandler(signal); }

void OnDivideFault(int signal, siginfo_t* info, void*) {
  DivideFaultRoutine routine = ClaimedDivideFault();
  if (routine == nullptr) {
    DefaultFromHandler(signal);
    return;
  }
  NoteFaultAddress(info->si_addr);
  // The routine never returns to the faulting instruction; let a later fault reach us too.
  sigset_t fault;
  sigemptyset(&fault);
  sigaddset(&fault, SIGFPE);
  sigprocmask(SIG_UNBLOCK, &fault, nullptr);
  routine();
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

}  // namespace

void InstallSignalHandling() {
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

void SetEmergencyRestore(void (*restore)()) { emergencyRestore = restore; }

void RunEmergencyRestore() {
  void (*restore)() = emergencyRestore;
  if (restore != nullptr) restore();
}
