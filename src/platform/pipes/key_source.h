// The key front end for a standard input that is not a terminal: plain bytes.
//
// Every byte read is one key with that byte as its character code, except that a line end (LF,
// CR, or CR followed at once by LF) is one Enter, and a 00h byte is a key without a character
// code (scan code 03h). The end of the input (end of file, a read error) is answered with
// KeyFeed::Ended, which the keyboard turns into Ctrl-Break.
//
// One static instance, no heap.
#pragma once

#include <cstdint>

#include "platform/pc/front_end.h"

namespace umova::pipes {

class PipeKeyFrontEnd final : public pc::KeyFrontEnd {
 public:
  // Starts reading `fd` afresh: no pending CR, not ended.
  void Reset(int fd);
  pc::KeyFeed WaitForKeys() override;
  pc::KeyFeed CollectKeys() override;
  void Shutdown() override {}

 private:
  pc::KeyFeed Feed(int timeoutMs);
  void StoreByte(std::uint8_t byte);

  int fd_ = 0;
  bool ended_ = false;
  bool afterCr_ = false;  // the last byte was a CR: an LF right behind it belongs to it
};

PipeKeyFrontEnd& PipeKeys();

}  // namespace umova::pipes
