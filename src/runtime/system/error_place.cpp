#include "runtime/system/error_place.h"

namespace umova::system {

// Provided by the linker: the start of the executable's image, wherever it was loaded. A
// linker that defines no such symbol leaves it null; its code addresses are then offsets in
// the image already (WebAssembly's, whose code lies in no memory).
extern "C" [[gnu::weak]] const char __executable_start[];

const void* LoadAddress() { return __executable_start; }

ErrorPlace ErrorPlaceOf(CodePlace place) {
  if (place == nullptr) return ErrorPlace{0, 0};
  auto distance = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(place) -
                                             reinterpret_cast<std::uintptr_t>(LoadAddress()));
  return ErrorPlace{static_cast<std::uint16_t>(distance >> 16),
                    static_cast<std::uint16_t>(distance & 0xFFFFu)};
}

}  // namespace umova::system
