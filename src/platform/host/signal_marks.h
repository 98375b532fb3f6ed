// What the signal handlers share with the main flow, in one place: the marks they leave, the
// self-pipe that wakes a wait, which events the program has taken over, whether an output
// write is under way, and where the last divide fault struck.
//
// Handlers only write here (signal-safe: flags of sig_atomic_t and one write(2) to a
// non-blocking pipe); the main flow reads and clears. Nothing here knows of the PC: the
// modelled PC says which events it claims and takes the marks at its next service call.
#pragma once

#include <cstdint>

namespace umova::host {

enum class SignalMark : std::uint8_t {
  Interrupt,   // SIGINT: the PC's Ctrl-Break
  Terminate,   // SIGTERM, SIGHUP: the operating system's break
  Continued,   // SIGCONT, after a stop: re-enter raw mode and redraw
  Resized,     // SIGWINCH
};

// Opens the self-pipe (once; kept above the standard handles) and forgets every mark, every
// claim and the last fault address.
void ResetSignalMarks();

// From a handler: sets the mark and writes a wake byte.
void SetSignalMark(SignalMark mark);
// Whether the mark was set; clears it (and empties the self-pipe). Main flow only. A key front
// end looks at its marks before it polls, since a wake byte may have gone with another mark.
bool TakeSignalMark(SignalMark mark);

// The read end of the self-pipe: readable while a mark is waiting; -1 when there is none. Key
// front ends poll it beside their input; they need not read it.
int SignalWakeFd();

// Whether the program handles Interrupt or Terminate itself: claimed, their signals only mark;
// unclaimed, they have the system's default action.
void ClaimSignal(SignalMark mark, bool claimed);
bool SignalClaimed(SignalMark mark);

// Whether the main flow is in a write of the program's output, which waits for as long as its
// reader takes nothing (or its terminal, whose output may be suspended): meanwhile it looks
// at no mark. Set by the writer around the write.
void NoteOutputWrite(bool underWay);
bool OutputWriteUnderWay();

// The program's own divide-fault handler (null: the system's default). Run from SIGFPE.
using DivideFaultRoutine = void (*)();
void ClaimDivideFault(DivideFaultRoutine routine);
DivideFaultRoutine ClaimedDivideFault();

// The address of the instruction at which the last divide fault happened (null before one).
void NoteFaultAddress(const void* address);
const void* LastFaultAddress();

}  // namespace umova::host
