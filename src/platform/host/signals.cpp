// The signal handlers: they mark, or give the terminal back before the system's default.
#include "platform/host/signals.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/host/signal_marks.h"

namespace {

void (*volatile emergencyRestore)();
void (*volatile stopRestore)();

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
  void (*restore)() = stopRestore;
  if (restore != nullptr) {
    restore();
  } else {
    RunEmergencyRestore();
  }
  std::raise(SIGSTOP);
  SetSignalMark(SignalMark::Continued);
  errno = savedErrno;
}

// A crash, or a signal whose default ends the process and that means nothing to the program.
void OnEndingSignal(int signal) { DefaultFromHandler(signal); }

// The processor's own faults carry their kind (FPE_INTDIV and the like, above 0); a signal
// that a process sent (kill, sigqueue, tgkill: SI_USER, SI_QUEUE, SI_TKILL, all 0 or less)
// or that the kernel sent without a fault (SI_KERNEL) struck no instruction.
bool IsProcessorFault(const siginfo_t* info) {
  return info != nullptr && info->si_code > 0 && info->si_code != SI_KERNEL;
}

void OnDivideFault(int signal, siginfo_t* info, void*) {
  DivideFaultRoutine routine = ClaimedDivideFault();
  if (routine == nullptr || !IsProcessorFault(info)) {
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

// A signal that the program was started with ignored (as nohup or a shell may arrange)
// stays ignored.
void InstallUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) return;
  Install(signal, handler);
}

// Signals whose default action ends the process and that have no meaning in the program:
// timers, the processor-time limit, the user's own, traps, and the real-time signals.
void InstallEndingSignals() {
  for (int signal : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGTRAP,
                     SIGSYS}) {
    InstallUnlessIgnored(signal, OnEndingSignal);
  }
#ifdef SIGPWR
  InstallUnlessIgnored(SIGPWR, OnEndingSignal);
#endif
#ifdef SIGSTKFLT
  InstallUnlessIgnored(SIGSTKFLT, OnEndingSignal);
#endif
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    InstallUnlessIgnored(signal, OnEndingSignal);
  }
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
  for (int crash : {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGQUIT}) Install(crash, OnEndingSignal);
  InstallDivideFault();
  InstallEndingSignals();
  // A write to a closed pipe, or to a file at its size limit, fails (EPIPE, EFBIG) instead of
  // killing the process: the program ends through the failed write.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void SetEmergencyRestore(void (*restore)()) { emergencyRestore = restore; }

void SetStopRestore(void (*restore)()) { stopRestore = restore; }

void RunEmergencyRestore() {
  void (*restore)() = emergencyRestore;
  if (restore != nullptr) restore();
}
