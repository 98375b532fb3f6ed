// The program's standard output and error in a web page: handed to the page, which shows
// them (the run-time error's report line among them).
#include "platform/host/write_all.h"

#include <unistd.h>

#include "platform/browser/page.h"

namespace umova::host {

bool WriteAllToFd(int fd, const std::uint8_t* bytes, std::size_t count,
                  std::size_t* writeCalls) {
  if (fd != STDOUT_FILENO && fd != STDERR_FILENO) return false;
  if (writeCalls != nullptr) ++*writeCalls;
  browser::umova_page_output(fd, bytes, static_cast<int>(count));
  return true;
}

}  // namespace umova::host
