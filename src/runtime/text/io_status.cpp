/*
 * Holds the pending error number and hands it over, clearing it.
 */
#include "runtime/text/io_status.h"

namespace umova::text {

std::uint16_t IoStatus = 0;

std::uint16_t TakeIoStatus() {
  std::uint16_t status = IoStatus;
  IoStatus = 0;
  return status;
}

}  // namespace umova::text
