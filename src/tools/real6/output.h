// The converter's output: bytes gathered in a buffer of fixed size and written to a file
// descriptor whenever it fills, so that output of any size takes constant memory.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace umova::converter {

class Output {
 public:
  static constexpr std::size_t Capacity = std::size_t{1} << 16;

  explicit Output(int fd) : fd_(fd) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for n <= Capacity bytes, written before the next call; Commit(end) takes those up to
  // end. The buffer is written out first where it has not that much room left.
  char* Reserve(std::size_t n) {
    if (Capacity - used_ < n) Flush();
    return buffer_.data() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

  void Put(std::string_view text);

  // Writes out what the buffer holds. False when a write has failed, now or before: from
  // then on nothing more is written, and Error() is the failure's errno.
  bool Flush();
  int Error() const { return error_; }

 private:
  int fd_;
  std::size_t used_ = 0;
  int error_ = 0;
  std::array<char, Capacity> buffer_;
};

}  // namespace umova::converter
