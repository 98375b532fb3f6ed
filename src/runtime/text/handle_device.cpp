#include "runtime/text/handle_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/text/control_codes.h"
#include "runtime/text/error_numbers.h"
#include "runtime/text/io_errors.h"

namespace umova::text {

namespace {

constexpr int LastStandardHandle = 4;

// The error of the call that just failed, as the handle functions report it; never 0.
std::uint16_t LastError() { return ErrorNumberOf(errno); }

bool IsCharacterDevice(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Moves a new handle above the standard ones and within the record's 16-bit field. Returns
// the handle, or -1 with errno set (the original is closed then).
int SettleHandle(int fd) {
  if (fd > LastStandardHandle && fd <= 0xFFFF) return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, LastStandardHandle + 1);
  // EINVAL: the open-file limit lies at or below the lowest handle asked for, so no handle is
  // left above the standard ones; that is running out of handles.
  int error = moved < 0 && errno == EINVAL ? EMFILE : errno;
  close(fd);
  if (moved > 0xFFFF) {
    close(moved);
    moved = -1;
    error = EMFILE;
  }
  errno = error;
  return moved;
}

// Cuts one Ctrl-Z byte at the end of a file and goes to its end. Not a regular file: nothing.
bool PrepareAppend(int fd) {
  if (!IsRegularFile(fd)) return true;
  off_t size = lseek(fd, 0, SEEK_END);
  if (size < 0) return false;
  if (size > 0) {
    std::uint8_t last = 0;
    if (pread(fd, &last, 1, size - 1) != 1) return false;
    if (last == CtrlZ) {
      if (ftruncate(fd, size - 1) != 0) return false;
      if (lseek(fd, 0, SEEK_END) < 0) return false;
    }
  }
  return true;
}

// A named file never becomes the controlling terminal and is not inherited by programs run.
int OpenFlags(std::uint16_t mode) {
  constexpr int always = O_CLOEXEC | O_NOCTTY;
  if (mode == ModeInput) return O_RDONLY | always;
  if (mode == ModeInOut) return O_RDWR | O_CREAT | always;
  return O_WRONLY | O_CREAT | O_TRUNC | always;
}

// Opens the stream's name as a file; returns 0 or the error. The name is copied with a zero
// byte at its end, so that a record bound by other means cannot make open read past it.
std::uint16_t OpenNamed(TextStream& stream) {
  char path[StreamNameSize];
  std::memcpy(path, stream.name, sizeof path);
  path[sizeof path - 1] = 0;
  int fd = open(path, OpenFlags(stream.mode), 0666);
  if (fd >= 0) fd = SettleHandle(fd);
  if (fd < 0) return LastError();
  if (stream.mode == ModeInOut && !PrepareAppend(fd)) {
    std::uint16_t error = LastError();
    close(fd);
    return error;
  }
  stream.handle = static_cast<std::uint16_t>(fd);
  return 0;
}

// A descriptor that another program made non-blocking is waited for, as a blocking one would
// be: false when the wait itself fails.
bool AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

enum class WriteEnd { AllTaken, NothingTaken, Failed };

// Writes `count` bytes, repeating partial and interrupted writes, and waiting while a
// non-blocking descriptor is full.
WriteEnd WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && WouldBlock(errno) && AwaitReady(fd, POLLOUT)) continue;
    if (n < 0) return WriteEnd::Failed;
    if (n == 0) return WriteEnd::NothingTaken;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return WriteEnd::AllTaken;
}

// Takes the waiting bytes out of the buffer and writes them.
WriteEnd WriteWaiting(TextStream& stream) {
  std::size_t count = stream.bufferPos;
  stream.bufferPos = 0;
  return WriteAll(stream.handle, stream.bufferPtr, count);
}

bool IsFileFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

}  // namespace

std::uint16_t HandleOpen(TextStream& stream) {
  stream.handle = stream.mode == ModeInput ? 0 : 1;
  if (stream.name[0] != 0) {
    std::uint16_t error = OpenNamed(stream);
    if (error != 0) return error;
  }
  if (stream.mode == ModeInput) {
    stream.transferFn = HandleRead;
    stream.flushFn = nullptr;
  } else {
    bool character = IsCharacterDevice(stream.handle);
    stream.transferFn = character ? HandleCharWrite : HandleWrite;
    stream.flushFn = character ? HandleCharWrite : nullptr;
    stream.mode = ModeOutput;
  }
  stream.closeFn = HandleClose;
  return 0;
}

std::uint16_t HandleRead(TextStream& stream) {
  stream.bufferPos = 0;
  stream.bufferEnd = 0;
  ssize_t n;
  do {
    n = read(stream.handle, stream.bufferPtr, stream.bufferSize);
  } while (n < 0 && (errno == EINTR || (WouldBlock(errno) && AwaitReady(stream.handle, POLLIN))));
  if (n < 0) return LastError();
  stream.bufferEnd = static_cast<std::uint16_t>(n);
  return 0;
}

std::uint16_t HandleWrite(TextStream& stream) {
  switch (WriteWaiting(stream)) {
    case WriteEnd::AllTaken:
      return 0;
    case WriteEnd::NothingTaken:
      return DiskFull;
    case WriteEnd::Failed:
      break;
  }
  return IsFileFull(errno) ? DiskFull : LastError();
}

std::uint16_t HandleCharWrite(TextStream& stream) {
  return WriteWaiting(stream) == WriteEnd::Failed ? LastError() : 0;
}

std::uint16_t HandleClose(TextStream& stream) {
  if (stream.handle <= LastStandardHandle) return 0;
  // After an interrupted close the handle is released all the same: no retry.
  if (close(stream.handle) != 0 && errno != EINTR) return LastError();
  return 0;
}

}  // namespace umova::text
