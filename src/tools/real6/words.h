// The words of the converter's input: hexadecimal bytes to decode or number texts to encode,
// from the command line or from a file descriptor. As umova reads a typed number, every byte
// up to 20h (blank, tab, line ends, other control characters) separates words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/real6/output.h"

namespace umova::converter {

struct Word {
  enum Kind { Text, End, Failed } kind;
  std::string_view text;  // the word, valid until the next Next(); for Failed, what went wrong
};

class Words {
 public:
  virtual ~Words() = default;
  virtual Word Next() = 0;
  // Where the last word stood, for a message: "value 3" (the third on the command line after
  // the command), "standard input at offset 120".
  virtual std::string Where() const = 0;
};

class ArgumentWords : public Words {
 public:
  explicit ArgumentWords(const std::vector<std::string_view>& arguments) : arguments_(arguments) {}
  Word Next() override;
  std::string Where() const override;

 private:
  const std::vector<std::string_view>& arguments_;
  std::size_t next_ = 0;
};

// Reads the descriptor in blocks: constant memory whatever the input's size, with words of at
// most LongestWord bytes. What `out` holds is written out before each wait for more input.
class InputWords : public Words {
 public:
  static constexpr std::size_t LongestWord = 4096;

  InputWords(int fd, std::string_view name, Output& out) : fd_(fd), name_(name), out_(out) {}
  Word Next() override;
  std::string Where() const override;

 private:
  static constexpr std::size_t Capacity = std::size_t{1} << 16;

  bool Refill();  // false at the end of the input or on a failure (failure_ then says which)

  int fd_;
  std::string_view name_;
  Output& out_;
  std::vector<char> buffer_ = std::vector<char>(Capacity);
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  std::uint64_t offset_ = 0;      // of buffer_[0] in the input
  std::uint64_t wordOffset_ = 0;  // of the last word
  bool ended_ = false;
  std::string failure_;
};

}  // namespace umova::converter
