// The front ends for standard input and output when they are not terminals: plain bytes.
//
// Keys: every byte read is one key with that byte as its character code, except that a line
// end (LF, CR, or CR followed at once by LF) is one Enter, and a 00h byte is a key without a
// character code (scan code 03h). The end of the input (end of file, a read error) is answered
// with KeyFeed::Ended, which the keyboard turns into Ctrl-Break.
//
// Screen: every byte the console puts on the screen is written to the output unchanged, in
// order; what gathered is written in one go at each Present (the end of a console operation),
// or earlier when the gathering buffer is full. When the output has gone (its reader closed the
// pipe, or it is closed, full or failing), the operating system's break, interrupt 23h, is
// raised once, so the program ends with 255 once the system's handler is installed; further
// bytes are dropped.
//
// One static instance of each, no heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"

class PipeKeyFrontEnd final : public KeyFrontEnd {
 public:
  // Starts reading `fd` afresh: no pending CR, not ended.
  void Reset(int fd);
  KeyFeed WaitForKeys() override;
  KeyFeed CollectKeys() override;
  void Shutdown() override {}

 private:
  KeyFeed Feed(int timeoutMs);
  void StoreByte(std::uint8_t byte);

  int fd_ = 0;
  bool ended_ = false;
  bool afterCr_ = false;  // the last byte was a CR: an LF right behind it belongs to it
};

class PipeScreenFrontEnd final : public ScreenFrontEnd {
 public:
  // Starts writing to `fd` afresh: nothing gathered, the output not gone.
  void Reset(int fd);
  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void BeforeScroll(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                    std::uint8_t) override {}
  void ModeSet() override {}
  void Bell() override {}  // the BEL byte itself comes through ScreenBytes
  void Present() override;
  void Shutdown() override;

 private:
  static constexpr std::size_t GatherSize = 4096;

  int fd_ = 1;
  bool gone_ = false;
  std::size_t count_ = 0;
  std::uint8_t gathered_[GatherSize] = {};
};

PipeKeyFrontEnd& PipeKeys();
PipeScreenFrontEnd& PipeScreen();
