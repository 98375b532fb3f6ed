// The signal handlers: they mark, or give the terminal back before the system's default.
#include "platform/host/signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "platform/host/signal_marks.h"

namespace umova::host {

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

// Set by TakeOverSignals: the program owns the process.
volatile std::sig_atomic_t processTakenOver;

// The crash signals, whose handlers run on a stack of their own: a stack overflow leaves the
// program's stack no room for a handler.
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGABRT};
constexpr std::size_t CrashStackSize = 64 * 1024;
alignas(16) char crashStack[CrashStackSize];

// Of the signals whose handlers are installed whatever they were: which the process was
// started with ignored.
volatile std::sig_atomic_t ignoredAtStart[NSIG];

// As the exit code of a break.
constexpr int BreakExitCode = 255;

// Marks `mark` while the program claims it and its main flow will look at the mark. In the
// program's own process a break that the program cannot act on ends it at once with 255, the
// terminal given back: while it starts (nothing claimed yet), once its end has put its
// vectors back, and while its output waits in a write for a reader that may never read (or a
// terminal that holds its output).
// Otherwise (a test's machine) the system's default.
void MarkOrDefault(int signal, SignalMark mark) {
  int savedErrno = errno;
  bool takenOver = processTakenOver != 0;
  if (SignalClaimed(mark) && !(takenOver && OutputWriteUnderWay())) {
    SetSignalMark(mark);
  } else if (takenOver) {
    RunEmergencyRestore();
    _exit(BreakExitCode);
  } else {
    DefaultFromHandler(signal);
  }
  errno = savedErrno;
}

// Whether another process sent the signal (kill, sigqueue, tgkill), not the kernel for a fault
// and not the process itself (raise, abort).
bool SentByAnother(const siginfo_t* info) {
  return info != nullptr && info->si_code <= 0 && info->si_pid != getpid();
}

// A copy that another process sends of a signal the program was started with ignored stays
// ignored; a fault of the program's own cannot be.
bool StaysIgnored(int signal, const siginfo_t* info) {
  return signal > 0 && signal < NSIG && ignoredAtStart[signal] != 0 && SentByAnother(info);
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

// A signal whose default ends the process and that means nothing to the program.
void OnEndingSignal(int signal) { DefaultFromHandler(signal); }

// A crash: the terminal back, then the system's default.
void OnCrashSignal(int signal, siginfo_t* info, void*) {
  if (StaysIgnored(signal, info)) return;
  DefaultFromHandler(signal);
}

// The processor's own faults carry their kind (FPE_INTDIV and the like, above 0); a signal
// that a process sent (kill, sigqueue, tgkill: SI_USER, SI_QUEUE, SI_TKILL, all 0 or less)
// or that the kernel sent without a fault (SI_KERNEL) struck no instruction.
bool IsProcessorFault(const siginfo_t* info) {
  return info != nullptr && info->si_code > 0 && info->si_code != SI_KERNEL;
}

void OnDivideFault(int signal, siginfo_t* info, void*) {
  DivideFaultRoutine routine = ClaimedDivideFault();
  if (routine == nullptr || !IsProcessorFault(info)) {
    if (!StaysIgnored(signal, info)) DefaultFromHandler(signal);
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

bool IsIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// A signal that the program was started with ignored (as nohup, or a shell for a job in the
// background, arranges) stays ignored.
void InstallUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0 || IsIgnored(current)) return;
  Install(signal, handler);
}

// Installs `handler` for `signal` whatever its disposition, noting whether it was ignored
// before the program's handler took it (a disposition that is this handler already says
// nothing new).
void InstallNotingIgnored(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) == 0 &&
      !((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == handler)) {
    ignoredAtStart[signal] = IsIgnored(current) ? 1 : 0;
  }
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | flags;
  sigaction(signal, &action, nullptr);
}

// The crash handlers are installed even for a signal ignored at start, since a fault of the
// program's own ends it all the same and the terminal must come back first; on their own
// stack, which holds the handler when the program's stack has overflowed.
void InstallCrashSignals() {
  stack_t own{};
  own.ss_sp = crashStack;
  own.ss_size = sizeof crashStack;
  sigaltstack(&own, nullptr);
  for (int signal : CrashSignals) InstallNotingIgnored(signal, OnCrashSignal, SA_ONSTACK);
}

// Signals whose default action ends the process and that have no meaning in the program:
// timers, the processor-time limit, the user's own, traps, and the real-time signals.
void InstallEndingSignals() {
  for (int signal : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
                     SIGTRAP, SIGSYS}) {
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

// Not on the crash stack: the divide-fault routine runs the program's whole end.
void InstallDivideFault() { InstallNotingIgnored(SIGFPE, OnDivideFault, 0); }

}  // namespace

void InstallSignalHandling() {
  InstallUnlessIgnored(SIGINT, OnBreakSignal);
  InstallUnlessIgnored(SIGTERM, OnTerminateSignal);
  InstallUnlessIgnored(SIGHUP, OnTerminateSignal);
  Install(SIGCONT, OnContinueSignal);
  Install(SIGWINCH, OnResizeSignal);
  InstallUnlessIgnored(SIGTSTP, OnStopSignal);
  InstallCrashSignals();
  InstallDivideFault();
  InstallEndingSignals();
  // A write to a closed pipe, or to a file at its size limit, fails (EPIPE, EFBIG) instead of
  // killing the process: the program ends through the failed write.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void TakeOverSignals() {
  processTakenOver = 1;
  InstallSignalHandling();
}

bool SignalIgnored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && IsIgnored(current);
}

void SetEmergencyRestore(void (*restore)()) { emergencyRestore = restore; }

void SetStopRestore(void (*restore)()) { stopRestore = restore; }

void RunEmergencyRestore() {
  void (*restore)() = emergencyRestore;
  if (restore != nullptr) restore();
}

}  // namespace umova::host
