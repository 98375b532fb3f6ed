// The operating system's break for an output that has gone, as its output calls raise it.
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

void DosOutputGone() {
  Machine.outputLost = true;
  if (!Machine.breakUnchecked) RaiseInterrupt(OsBreakVector);
}

}  // namespace umova::pc
