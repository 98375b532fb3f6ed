#include "tools/real6/input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "tools/real6/descriptor_wait.h"

namespace umova::converter {

namespace {

// A read would wait: no byte, no end of input and no error is there yet.
bool NothingReady(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) == 0;
}

}  // namespace

ssize_t ReadInput(int fd, void* buffer, std::size_t size, Output& out) {
  if (out.Holds() && NothingReady(fd)) out.Flush();
  for (;;) {
    ssize_t n = read(fd, buffer, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (!WouldBlock(errno)) return -1;
    if (out.Holds()) out.Flush();
    if (!AwaitReady(fd, POLLIN)) return -1;
  }
}

}  // namespace umova::converter
