// The converter's output: bytes gathered in a buffer of fixed size and written to a file
// descriptor whenever it fills, so that output of any size takes constant memory. The buffer
// lies on the heap: a small stack limit must not end the converter.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace umova::converter {

class Output {
 public:
  static constexpr std::size_t Capacity = std::size_t{1} << 16;

  explicit Output(int fd) : fd_(fd), buffer_(new char[Capacity]) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for n <= Capacity bytes, written before the next call; Commit(end) takes those up to
  // end. The buffer is written out first where it has not that much room left.
  char* Reserve(std::size_t n) {
    if (Capacity - used_ < n) Flush();
    return buffer_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  // The room left behind what the buffer holds, all of it usable after a Reserve.
  std::size_t Room() const { return Capacity - used_; }

  void Put(std::string_view text);

  // Whether bytes wait in the buffer.
  bool Holds() const { return used_ != 0; }

  // Writes out what the buffer holds, waiting while a non-blocking descriptor is full. False
  // when a write has failed, now or before: from then on nothing more is written, and Error()
  // is the failure's errno. The converting loops look at Failed() after every value, so that
  // they stop at the first failed write.
  bool Flush();
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  int fd_;
  std::size_t used_ = 0;
  int error_ = 0;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace umova::converter
