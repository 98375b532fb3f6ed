// The one rule by which every device function of a stream is called.
#pragma once

#include <cstdint>

#include "runtime/text/text_stream.h"

namespace umova::text {

// Calls `fn` with the stream; a non-zero result is stored in IoStatus, a zero result leaves
// IoStatus as it was. Returns the result. A missing function (none) does nothing and gives 0.
std::uint16_t CallDevice(DeviceFn fn, TextStream& stream);

}  // namespace umova::text
