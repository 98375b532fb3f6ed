// The operating system's signals, mapped onto our PC.
//
// Handlers of asynchronous signals only mark: they set a flag and write one byte to a
// self-pipe whose read end (SignalWakeFd) a key front end includes in its poll, so that a
// wait for a key ends. The platform acts on the marks in the main flow, at its next service
// call (PlatformActOnSignals): SIGINT becomes the Ctrl-Break event; SIGTERM and SIGHUP raise
// interrupt 23h when a handler is installed there. SIGCONT and SIGWINCH are marks for the
// terminal front end to take.
//
// While a vector holds its start-up value the system's default applies: the process dies by
// the signal, after the emergency restore hook has given the terminal back. SIGFPE runs the
// handler of vector 00h at once, from the signal. SIGTSTP runs the hook, stops the process,
// and leaves a SIGCONT mark when it continues. Crash signals (SIGSEGV, SIGBUS, SIGILL,
// SIGABRT, SIGQUIT) run the hook and end the process by the signal. SIGPIPE is ignored, so a
// write to a closed pipe fails with EPIPE.
#pragma once

#include <cstdint>

// Installs every handler above (again). BootMachine calls it.
void InstallSignalHandling();
// Forgets every mark and the last fault address, and empties the self-pipe (BootMachine).
void ClearSignalMarks();

// A signal-safe function that gives the terminal back (raw mode off, cursor shown); run from
// signal handlers before the process stops or dies. Null: none.
void SetEmergencyRestore(void (*restore)());
// Runs the emergency restore hook, if any. Signal-safe.
void RunEmergencyRestore();

// The read end of the self-pipe: readable while a mark is waiting. -1 before
// InstallSignalHandling. Key front ends poll it beside their input; they need not read it.
int SignalWakeFd();

enum class SignalMark : std::uint8_t {
  Interrupt,   // SIGINT
  Terminate,   // SIGTERM, SIGHUP
  Continued,   // SIGCONT, after a stop: re-enter raw mode and redraw
  Resized,     // SIGWINCH
};
// Whether the mark was set; clears it (and empties the self-pipe). Main flow only. A key front
// end looks at its marks before it polls, since a wake byte may have gone with another mark.
bool TakeSignalMark(SignalMark mark);

// Which vectors have a handler installed, for the signal handlers to choose between acting
// and the system's default. Kept by DosSetVector.
void SignalVectorArmed(std::uint8_t vector, bool armed);

// Main flow: acts on the Interrupt and Terminate marks (the Ctrl-Break event, interrupt 23h).
// Called by every video and keyboard service and CRT port write.
void PlatformActOnSignals();
