#include "platform/terminal/frame.h"

#include <cstring>

namespace umova::terminal {

void FrameBuffer::Put(const char* bytes, std::size_t count) {
  while (count > 0) {
    if (size_ == Capacity) Send();
    std::size_t piece = Capacity - size_ < count ? Capacity - size_ : count;
    std::memcpy(data_ + size_, bytes, piece);
    size_ += piece;
    bytes += piece;
    count -= piece;
  }
}

void FrameBuffer::Put(const char* text) { Put(text, std::strlen(text)); }

void FrameBuffer::PutDecimal(unsigned value) {
  char digits[10];
  std::size_t n = 0;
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
