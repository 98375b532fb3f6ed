// The BIOS wait service, interrupt 15h function 86h.
#include <cerrno>
#include <ctime>

#include "platform/pc/display.h"
#include "platform/pc/pc.h"
#include "platform/pc/signal_interrupts.h"

namespace umova::pc {

void BiosWait(std::uint32_t microseconds) {
  ActOnSignalMarks();
  // A program that waits has finished its picture.
  PresentScreen();
  timespec wait{static_cast<time_t>(microseconds / 1000000u),
                static_cast<long>(microseconds % 1000000u) * 1000L};
  timespec left{};
  while (nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

}  // namespace umova::pc
