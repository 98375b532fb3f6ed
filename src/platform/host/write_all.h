// Writing a whole block to a file descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::host {

// Writes all `count` bytes to `fd`, retrying after EINTR and partial writes, and waiting while
// a non-blocking descriptor is full. False when a write
// fails (errno tells why, EPIPE when the reader has gone); what was written stays written.
// The signal handlers are told while it writes (NoteOutputWrite of signal_marks.h), since
// such a write may wait for a reader that never reads, or for a terminal whose output is
// suspended. `writeCalls`, where given, counts the write calls made. Main flow only.
bool WriteAllToFd(int fd, const std::uint8_t* bytes, std::size_t count,
                  std::size_t* writeCalls = nullptr);

}  // namespace umova::host
