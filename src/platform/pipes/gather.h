// Bytes gathered in a buffer of fixed size before they are handed on in one piece: the pipe's
// transcript and the terminal's frames.
#pragma once

#include <cstddef>
#include <cstring>

namespace umova::pipes {

// Appends `count` bytes to the `size` bytes that `buffer` (room for `capacity`) holds. Whenever
// it is full before the next byte, `handOn()` is called, which hands the buffer on and sets
// `size` back to 0; a run of bytes longer than the buffer goes out in pieces of `capacity`.
template <class Byte, class HandOn>
void Gather(Byte* buffer, std::size_t capacity, std::size_t& size, const Byte* bytes,
            std::size_t count, HandOn handOn) {
  while (count > 0) {
    if (size == capacity) handOn();
    std::size_t take = capacity - size < count ? capacity - size : count;
    std::memcpy(buffer + size, bytes, take);
    size += take;
    bytes += take;
    count -= take;
  }
}

}  // namespace umova::pipes
