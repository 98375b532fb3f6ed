/*
 * Runs a stream's device function and records its failure in IoStatus, where later statements find
 * it.
 */
#include "runtime/text/device_call.h"

#include "runtime/text/io_status.h"

namespace umova::text {

std::uint16_t CallDevice(DeviceFn fn, TextStream& stream) {
  if (fn == nullptr) return 0;
  std::uint16_t result = fn(stream);
  if (result != 0) IoStatus = result;
  return result;
}

}  // namespace umova::text
