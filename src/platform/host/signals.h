// The operating system's signals, and what their handlers do.
//
// Handlers of asynchronous signals only mark (platform/host/signal_marks.h): SIGINT leaves the
// Interrupt mark, SIGTERM and SIGHUP the Terminate mark, while the program claims them;
// SIGCONT and SIGWINCH always leave their marks, for the terminal front end.
//
// An unclaimed SIGINT, SIGTERM or SIGHUP has the system's default action: the process dies by
// the signal, after the emergency restore hook has given the terminal back. SIGFPE runs the
// claimed divide-fault routine at once, from the signal. SIGTSTP runs the hook, stops the
// process, and leaves a Continued mark when it continues. Crash signals (SIGSEGV, SIGBUS,
// SIGILL, SIGABRT, SIGQUIT) run the hook and end the process by the signal. SIGPIPE is
// ignored, so a write to a closed pipe fails with EPIPE.
#pragma once

// Installs every handler above (again).
void InstallSignalHandling();

// A signal-safe function that gives the terminal back (raw mode off, cursor shown); run from
// signal handlers before the process stops or dies. Null: none.
void SetEmergencyRestore(void (*restore)());
// Runs the emergency restore hook, if any. Signal-safe.
void RunEmergencyRestore();
