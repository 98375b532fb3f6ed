/*
 * Splits input into words, either from the argument list or from a descriptor read in blocks.
 * InputWords hands out views into its own buffer, and Refill moves that buffer's bytes, which is
 * why a word lasts only until the next call.
 */
#include "tools/real6/words.h"

#include <cerrno>
#include <cstring>

#include "tools/real6/input.h"

namespace umova::converter {

namespace {

// Without the cast, bytes from 80h up would be negative where char is signed and would count as
// separators.
bool Separates(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

Word ArgumentWords::Next() {
  if (next_ == arguments_.size()) return Word{Word::End, {}};
  return Word{Word::Text, arguments_[next_++]};
}

// Next has already stepped past the word, so next_ is its number counted from 1.
std::string ArgumentWords::Where() const { return "value " + std::to_string(next_); }

bool InputWords::Refill() {
  if (ended_) return false;
  // The unread bytes move to the front, so that a word cut by the block's end stays whole.
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  offset_ += begin_;
  end_ -= begin_;
  begin_ = 0;
  // At most LongestWord bytes are unread here, which leaves room for at least 61440; a read of
  // size 0 would look like the input's end.
  ssize_t n = ReadInput(fd_, buffer_.data() + end_, buffer_.size() - end_, out_);
  if (n > 0) {
    end_ += static_cast<std::size_t>(n);
    return true;
  }
  if (n < 0) failure_ = "cannot read " + std::string(name_) + ": " + std::strerror(errno);
  ended_ = true;
  return false;
}

Word InputWords::Next() {
  for (;;) {
    while (begin_ < end_ && Separates(buffer_[begin_])) ++begin_;
    if (begin_ < end_) break;
    if (!Refill()) {
      if (!failure_.empty()) return Word{Word::Failed, failure_};
      return Word{Word::End, {}};
    }
  }
  std::size_t length = 0;
  for (;;) {
    while (begin_ + length < end_ && !Separates(buffer_[begin_ + length])) ++length;
    if (begin_ + length < end_) break;  // a separator ends the word
    // This test comes before Refill, so an overlong word cannot fill the buffer.
    if (length > LongestWord) break;
    if (!Refill()) {
      if (!failure_.empty()) return Word{Word::Failed, failure_};
      break;  // the input's end ends the word
    }
  }
  wordOffset_ = offset_ + begin_;
  if (length > LongestWord) {
    // The message stays in failure_, and with nothing unread and ended_ set, later calls fail
    // again with it.
    failure_ = Where() + ": a word of more than " + std::to_string(LongestWord) + " characters";
    ended_ = true;
    begin_ = end_;
    return Word{Word::Failed, failure_};
  }
  Word word{Word::Text, std::string_view(buffer_.data() + begin_, length)};
  begin_ += length;
  return word;
}

std::string InputWords::Where() const {
  return std::string(name_) + " at offset " + std::to_string(wordOffset_);
}

}  // namespace umova::converter
