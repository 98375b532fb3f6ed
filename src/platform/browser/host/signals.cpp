// Signals and their marks in a web page, which sends the program none: there is nothing to
// install, no mark is ever left, and no divide fault is caught (a division by zero traps, and
// the page ends the run). Of the host's signal functions, these are the ones the PC calls.
#include "platform/host/signal_marks.h"
#include "platform/host/signals.h"

namespace umova::host {

void InstallSignalHandling() {}

void ResetSignalMarks() {}

bool TakeSignalMark(SignalMark) { return false; }

void ClaimSignal(SignalMark, bool) {}

void ClaimDivideFault(DivideFaultRoutine) {}

const void* LastFaultAddress() { return nullptr; }

}  // namespace umova::host
