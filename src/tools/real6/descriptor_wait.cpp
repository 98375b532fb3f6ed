/*
 * Tells a not-ready errno from other errors, and waits with poll without a time limit.
 */
#include "tools/real6/descriptor_wait.h"

#include <poll.h>

#include <cerrno>

namespace umova::converter {

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

bool AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace umova::converter
