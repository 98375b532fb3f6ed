/*
 * Loops over partial and interrupted writes until the whole buffer is out; false can follow a
 * partly written buffer.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

bool WriteAllToFd(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}
