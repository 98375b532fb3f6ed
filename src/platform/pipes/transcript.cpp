#include "platform/pipes/transcript.h"

#include "platform/host/write_all.h"
#include "platform/pc/pc.h"
#include "platform/pipes/gather.h"

namespace umova::pipes {

using host::WriteAllToFd;
using pc::DosOutputGone;

void PipeScreenFrontEnd::Reset(int fd) {
  fd_ = fd;
  gone_ = false;
  count_ = 0;
}

void PipeScreenFrontEnd::ScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  Gather(gathered_, GatherSize, count_, bytes, count, [this] { Present(); });
}

void PipeScreenFrontEnd::Present() {
  if (count_ == 0) return;
  std::size_t count = count_;
  count_ = 0;
  if (gone_) return;
  if (WriteAllToFd(fd_, gathered_, count)) return;
  // The output has gone: its reader has closed the pipe, or it is closed, full or broken. No
  // dialogue can go on that nobody sees, and ending normally would report success.
  gone_ = true;
  DosOutputGone();
}

void PipeScreenFrontEnd::Shutdown() { Present(); }

PipeScreenFrontEnd& PipeScreen() {
  static PipeScreenFrontEnd screen;
  return screen;
}

}  // namespace umova::pipes
