/*
 * Sends a message straight to a descriptor with write, going on after partial writes.
 */
#include "tools/real6/streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tools/real6/descriptor_wait.h"

namespace umova::converter {

void Complain(int fd, std::string_view message) {
  std::string line = "real6: " + std::string(message) + "\n";
  std::string_view rest = line;
  while (!rest.empty()) {
    ssize_t n = write(fd, rest.data(), rest.size());
    // AwaitReady runs only for a full descriptor; if that wait fails, n is still negative and the
    // next line gives up.
    if (n < 0 && (errno == EINTR || (WouldBlock(errno) && AwaitReady(fd, POLLOUT)))) continue;
    if (n <= 0) return;  // nowhere left to say it
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace umova::converter
