// The operating system's break for an output that has gone, as its output calls raise it.
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

void DosOutputGone() {
  if (!Machine.breakUnchecked) RaiseInterrupt(OsBreakVector);
}
