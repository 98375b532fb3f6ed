#include "tools/real6/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/real6/descriptor_wait.h"

namespace umova::converter {

void Output::Put(std::string_view text) {
  while (!text.empty()) {
    std::size_t room = Capacity - used_;
    if (room == 0) {
      Flush();
      room = Capacity;
    }
    std::size_t n = text.size() < room ? text.size() : room;
    std::memcpy(buffer_.get() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

bool Output::Flush() {
  std::size_t done = 0;
  while (error_ == 0 && done < used_) {
    ssize_t n = write(fd_, buffer_.get() + done, used_ - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0) {
      error_ = EIO;  // a write that takes nothing would never end
    } else if (WouldBlock(errno)) {
      if (!AwaitReady(fd_, POLLOUT)) error_ = errno;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  used_ = 0;  // after a failure too: what is left is dropped, not written again
  return error_ == 0;
}

}  // namespace umova::converter
