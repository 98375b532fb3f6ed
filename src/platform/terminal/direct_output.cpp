#include "platform/terminal/direct_output.h"

#include "platform/host/write_all.h"
#include "platform/terminal/tty.h"

namespace umova::terminal {

namespace {

constexpr std::uint8_t CarriageReturn = 0x0D, LineFeed = 0x0A;

}  // namespace

void TerminalDirectOutput::Reset(int fd) {
  fd_ = fd;
  carriageReturnHeld_ = false;
}

void TerminalDirectOutput::Put(std::uint8_t character) {
  if (carriageReturnHeld_) {
    carriageReturnHeld_ = false;
    // Asked at the line end: the settings are those in force when it goes out.
    if (character == LineFeed && OutputTurnsCrIntoLf(fd_)) {
      Write(LineFeed);
      return;
    }
    Write(CarriageReturn);
  }
  if (character == CarriageReturn) {
    carriageReturnHeld_ = true;
    return;
  }
  Write(character);
}

void TerminalDirectOutput::Finish() {
  if (!carriageReturnHeld_) return;
  carriageReturnHeld_ = false;
  Write(CarriageReturn);
}

void TerminalDirectOutput::Write(std::uint8_t character) {
  // What cannot be written is lost: the report's writes are not looked at.
  host::WriteAllToFd(fd_, &character, 1);
}

}  // namespace umova::terminal
