// The operating system's break for an output that has gone, as its output calls raise it.
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace {

constexpr std::uint8_t OsBreakVector = 0x23;

}  // namespace

void DosOutputGone() {
  if (!Machine.breakUnchecked) RaiseInterrupt(OsBreakVector);
}
