// The signal marks in a web page, which sends the program no signals: nothing marks, nothing
// wakes a wait, and no divide fault is caught (one traps, and the page ends the run).
#include "platform/host/signal_marks.h"

namespace umova::host {

namespace {

constexpr int MarkCount = 4;

bool marks[MarkCount];
bool claims[MarkCount];
bool outputWriteUnderWay;
DivideFaultRoutine divideFault;

int Index(SignalMark mark) { return static_cast<int>(mark); }

}  // namespace

void ResetSignalMarks() {
  for (int i = 0; i < MarkCount; ++i) {
    marks[i] = false;
    claims[i] = false;
  }
  divideFault = nullptr;
}

void SetSignalMark(SignalMark mark) { marks[Index(mark)] = true; }

bool TakeSignalMark(SignalMark mark) {
  const bool set = marks[Index(mark)];
  marks[Index(mark)] = false;
  return set;
}

int SignalWakeFd() { return -1; }

void ClaimSignal(SignalMark mark, bool claimed) { claims[Index(mark)] = claimed; }

bool SignalClaimed(SignalMark mark) { return claims[Index(mark)]; }

void NoteOutputWrite(bool underWay) { outputWriteUnderWay = underWay; }

bool OutputWriteUnderWay() { return outputWriteUnderWay; }

void ClaimDivideFault(DivideFaultRoutine routine) { divideFault = routine; }

DivideFaultRoutine ClaimedDivideFault() { return divideFault; }

void NoteFaultAddress(const void*) {}

const void* LastFaultAddress() { return nullptr; }

}  // namespace umova::host
