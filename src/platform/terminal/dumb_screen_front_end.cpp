// The screen front end for a terminal that cannot move its cursor.
#include "platform/terminal/dumb_screen_front_end.h"

#include "platform/host/write_all.h"
#include "platform/pc/machine.h"
#include "platform/terminal/tty.h"

namespace umova::terminal {

using host::WriteAllToFd;
using pc::CrtCursorLocation;
using pc::CurrentScreenShape;
using pipes::PipeScreenFrontEnd;

namespace {

DumbTerminalScreenFrontEnd dumbScreen;

// The transcript moves the terminal's cursor as the console moves the PC's: it stands in the
// middle of a line where the PC's does.
bool PcCursorMidLine() {
  const int columns = CurrentScreenShape().columns;
  return columns != 0 && CrtCursorLocation() % columns != 0;
}

}  // namespace

DumbTerminalScreenFrontEnd& DumbTerminalScreen() { return dumbScreen; }

void DumbTerminalScreenFrontEnd::Reset(int fd) {
  fd_ = fd;
  PipeScreenFrontEnd::Reset(fd);
}

void DumbTerminalScreenFrontEnd::Present() {
  PipeScreenFrontEnd::Present();
  NoteCursorMidLine(PcCursorMidLine());
}

void DumbTerminalScreenFrontEnd::Shutdown() {
  PipeScreenFrontEnd::Shutdown();
  if (PcCursorMidLine()) {
    static const std::uint8_t kLineEnd[] = {'\r', '\n'};
    WriteAllToFd(fd_, kLineEnd, sizeof kLineEnd);
  }
  NoteCursorMidLine(false);
}

}  // namespace umova::terminal
