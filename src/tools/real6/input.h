// Reading the converter's input as a filter does: what the output holds is written out before
// the converter waits for more input, so that each value appears as soon as its input has
// come (a line typed at a terminal, a record from a slow pipe), while input that keeps flowing
// still goes out in large blocks.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "tools/real6/output.h"

namespace umova::converter {

// Reads up to `size` bytes from `fd` into `buffer`: the count, 0 at the input's end, or -1
// with errno set. When nothing is ready to be read yet, what `out` holds is written out
// first. A non-blocking descriptor is waited on; an interrupted read is repeated.
ssize_t ReadInput(int fd, void* buffer, std::size_t size, Output& out);

}  // namespace umova::converter
