// The BIOS wait service, interrupt 15h function 86h.
#include "platform/host/sleep.h"
#include "platform/pc/display.h"
#include "platform/pc/pc.h"
#include "platform/pc/signal_interrupts.h"

namespace umova::pc {

void BiosWait(std::uint32_t microseconds) {
  ActOnSignalMarks();
  // A program that waits has finished its picture.
  PresentScreen();
  host::SleepFor(microseconds);
}

}  // namespace umova::pc
