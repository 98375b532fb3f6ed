// Waiting on a descriptor that another program made non-blocking, as a blocking one would
// wait inside the read or the write.
#pragma once

namespace umova::converter {

// Whether `error` (an errno) says that a non-blocking descriptor has nothing ready yet.
bool WouldBlock(int error);

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT) or has hung up. False when the wait
// itself fails (errno says why); an interrupted wait counts as done, the caller tries again.
bool AwaitReady(int fd, short events);

}  // namespace umova::converter
