/*
 * Pushes a block through write(2) until nothing is left or a call fails, with the output-write
 * note raised around the whole loop so that signal handlers can see that a write may be stuck.
 */
#include "platform/host/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/signal_marks.h"

namespace umova::host {

namespace {

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count, std::size_t* writeCalls) {
  while (count > 0) {
    if (writeCalls != nullptr) ++*writeCalls;
    ssize_t written = write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor another program made non-blocking: wait until it takes more.
      pollfd writable{fd, POLLOUT, 0};
      if (poll(&writable, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    // A write of 0 counts as failure too, or the loop would spin without progress.
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WriteAllToFd(int fd, const std::uint8_t* bytes, std::size_t count,
                  std::size_t* writeCalls) {
  NoteOutputWrite(true);
  bool written = WriteAll(fd, bytes, count, writeCalls);
  // Clearing the note must not disturb the errno that the caller reads after a failure.
  int savedErrno = errno;
  NoteOutputWrite(false);
  errno = savedErrno;
  return written;
}

}  // namespace umova::host
