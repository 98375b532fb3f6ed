// Places in the code, as run-time error reports show them.
//
// A place is a code address taken as an offset from the address the program image was loaded
// at, so the same statement gives the same place on every run of the same build wherever the
// image lands. The report shows the offset as segment:offset, bits 16-31 and bits 0-15.
#pragma once

#include <cstdint>

#include "runtime/system/run_time_stop.h"

namespace umova::system {

struct ErrorPlace {
  std::uint16_t segment;
  std::uint16_t offset;

  constexpr bool IsNone() const { return segment == 0 && offset == 0; }
};

// The first byte of the loaded program image.
const void* LoadAddress();

// The place of `place` relative to the load address; a null place gives 0000:0000.
ErrorPlace ErrorPlaceOf(CodePlace place);

}  // namespace umova::system
