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

constexpr std::uint8_t CarriageReturn = 0x0D, LineFeed = 0x0A;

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
  crBecomesLfKnown_ = false;
  carriageReturnHeld_ = false;
  direct_.Reset(fd);
  PipeScreenFrontEnd::Reset(fd);
}

void DumbTerminalScreenFrontEnd::ScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  // Asked with the first bytes, once raw mode (which turns output processing off where the
  // keyboard is this terminal) has been entered.
  if (!crBecomesLfKnown_) {
    crBecomesLf_ = OutputTurnsCrIntoLf(fd_);
    crBecomesLfKnown_ = true;
  }
  if (!crBecomesLf_) {
    PassOn(bytes, count);
    return;
  }
  // Each CR is held until the next byte shows whether it begins a line end.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (carriageReturnHeld_ && bytes[i] != LineFeed) PassOnHeldCarriageReturn();
    carriageReturnHeld_ = false;
    if (bytes[i] != CarriageReturn) continue;
    PassOn(bytes + runStart, i - runStart);
    runStart = i + 1;
    carriageReturnHeld_ = true;
  }
  PassOn(bytes + runStart, count - runStart);
}

void DumbTerminalScreenFrontEnd::PassOn(const std::uint8_t* bytes, std::size_t count) {
  if (count > 0) PipeScreenFrontEnd::ScreenBytes(bytes, count);
}

void DumbTerminalScreenFrontEnd::PassOnHeldCarriageReturn() {
  carriageReturnHeld_ = false;  // first: passing it on may end a picture
  PassOn(&CarriageReturn, 1);
}

void DumbTerminalScreenFrontEnd::Present() {
  // A CR the picture ends with stands alone.
  if (carriageReturnHeld_) PassOnHeldCarriageReturn();
  PipeScreenFrontEnd::Present();
  NoteCursorMidLine(PcCursorMidLine());
}

void DumbTerminalScreenFrontEnd::DirectOutput(std::uint8_t character) { direct_.Put(character); }

void DumbTerminalScreenFrontEnd::Shutdown() {
  direct_.Finish();
  if (carriageReturnHeld_) PassOnHeldCarriageReturn();
  PipeScreenFrontEnd::Shutdown();
  if (PcCursorMidLine()) {
    static const std::uint8_t kLineEnd[] = {CarriageReturn, LineFeed};
    WriteAllToFd(fd_, crBecomesLf_ ? kLineEnd + 1 : kLineEnd, crBecomesLf_ ? 1 : 2);
  }
  NoteCursorMidLine(false);
}

}  // namespace umova::terminal
