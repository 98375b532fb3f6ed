/*
 * Gathers terminal output in a fixed buffer and passes it to the sink on Send or when full.
 */
#include "platform/terminal/frame.h"

#include <cstring>

#include "platform/pipes/gather.h"

namespace umova::terminal {

void FrameBuffer::Put(const char* bytes, std::size_t count) {
  pipes::Gather(data_, Capacity, size_, bytes, count, [this] { Send(); });
}

void FrameBuffer::Put(const char* text) { Put(text, std::strlen(text)); }

void FrameBuffer::PutDecimal(unsigned value) {
  char digits[10];
  std::size_t n = 0;
  // Digits come lowest first, 120 as 0, 2, 1, hence the reversed output; 0 still gives one digit.
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) Put(digits[--n]);
}

void FrameBuffer::Send() {
  if (size_ == 0) return;
  sink_.Write(data_, size_);
  size_ = 0;
}

}  // namespace umova::terminal
