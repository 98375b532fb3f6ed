// One frame of output to the terminal: everything a console operation changed, gathered in one
// buffer and handed over in one piece.
#pragma once

#include <cstddef>

namespace umova::terminal {

// Where finished frames go (the terminal, or a test's record).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const char* bytes, std::size_t count) = 0;
};

class FrameBuffer {
 public:
  // A frame larger than this (a full redraw of a very large screen) goes out in pieces.
  static constexpr std::size_t Capacity = 64 * 1024;

  explicit FrameBuffer(ByteSink& sink) : sink_(sink) {}
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  void Put(char c) {
    if (size_ == Capacity) Send();
    data_[size_++] = c;
  }
  void Put(const char* bytes, std::size_t count);
  void Put(const char* text);  // a NUL-terminated text
  void PutDecimal(unsigned value);

  // Hands what was gathered to the sink (nothing when empty) and starts a new frame.
  void Send();

 private:
  ByteSink& sink_;
  std::size_t size_ = 0;
  char data_[Capacity];
};

}  // namespace umova::terminal
