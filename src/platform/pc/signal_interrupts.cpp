#include "platform/pc/signal_interrupts.h"

#include "platform/host/signal_marks.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

using host::SignalMark;
using host::TakeSignalMark;

void ActOnSignalMarks() {
  // The break and the operating system's break may start the program's end, which calls the
  // services again: act once at a time.
  if (Machine.actingOnSignals) return;
  Machine.actingOnSignals = true;
  if (TakeSignalMark(SignalMark::Interrupt)) KeyboardCtrlBreak();
  if (TakeSignalMark(SignalMark::Terminate) && DosGetVector(OsBreakVector) != nullptr) {
    RaiseInterrupt(OsBreakVector);
  }
  Machine.actingOnSignals = false;
}

}  // namespace umova::pc
