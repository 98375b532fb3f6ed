// The operating system's signals, and what their handlers do.
//
// Handlers of asynchronous signals only mark (platform/host/signal_marks.h): SIGINT leaves the
// Interrupt mark, SIGTERM and SIGHUP the Terminate mark, while the program claims them;
// SIGCONT and SIGWINCH always leave their marks, for the terminal front end.
//
// An unclaimed SIGINT, SIGTERM or SIGHUP has the system's default action: the process dies by
// the signal, after the emergency restore hook has given the terminal back. A SIGFPE of the
// processor's own (a divide fault) runs the claimed divide-fault routine at once, from the
// signal; a SIGFPE that a process sent is no fault and ends the process as below. SIGTSTP runs
// the stop restore hook (or the emergency one), stops the process, and leaves a Continued mark
// when it continues. Crash signals (SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGQUIT) and every
// other signal whose default action ends the process (SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
// SIGPROF, SIGXCPU, SIGIO, SIGTRAP, SIGSYS, SIGPWR, SIGSTKFLT, the real-time signals) run the
// hook and end the process by the signal, with its default action. SIGPIPE and SIGXFSZ are
// ignored, so a write to a closed pipe fails with EPIPE and one to a file at its size limit
// with EFBIG. In the program's own process the break signals go further (TakeOverSignals).
//
// The handlers of SIGSEGV, SIGBUS, SIGILL and SIGABRT run on a stack of their own, so that a
// stack overflow still gives the terminal back.
//
// A signal that the program was started with ignored stays ignored, every one: its handler
// is not installed. SIGSEGV, SIGBUS, SIGILL, SIGABRT and SIGFPE are the exception, since the
// program's own faults end it whatever the disposition: their handlers are installed, and
// ignore the signal when another process sent it. SIGCONT and SIGWINCH, which end nothing, are
// handled always.
#pragma once

namespace umova::host {

// Installs every handler above (again).
void InstallSignalHandling();

// The program's own process: installs the handlers, and from now until the process ends a
// SIGINT, SIGTERM or SIGHUP that the program cannot act on ends it at once with exit code
// 255, after the emergency restore, instead of by the signal: one that comes before the
// program has claimed it (while it starts), after its end has given it back, or while the
// main flow is in a write of the output (which waits for as long as its reader, or its
// terminal, takes nothing).
// Before this call (the loader, static initialisation) a signal has its default action.
void TakeOverSignals();

// Whether `signal` is ignored now: for the signals whose handlers stay out when ignored at
// start (SIGINT, SIGTERM, SIGHUP and the others above), whether the process was started so.
bool SignalIgnored(int signal);

// A signal-safe function that gives the terminal back (raw mode off, cursor shown); run from
// signal handlers before the process stops or dies. Null: none.
void SetEmergencyRestore(void (*restore)());
// Runs the emergency restore hook, if any. Signal-safe.
void RunEmergencyRestore();

// The restore SIGTSTP runs before the process stops, in place of the emergency restore (null:
// the emergency restore): it may leave the terminal ready for what the shell will say.
void SetStopRestore(void (*restore)());

}  // namespace umova::host
