// The screen front end for a standard output that is not a terminal: the byte transcript.
//
// Every byte the console puts on the screen is written to the output unchanged, in order;
// what gathered is written in one go when the picture is complete, or earlier when the
// gathering buffer is full. When the output has gone (its reader closed the pipe, or it is
// closed, full or failing), the PC is told once (DosOutputGone: the operating system's break,
// interrupt 23h, so the program ends with 255 once the system's handler is installed, except
// while the program writes its report or ends); further bytes are dropped.
//
// One static instance, no heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"

namespace umova::pipes {

class PipeScreenFrontEnd : public pc::ScreenFrontEnd {
 public:
  // Starts writing to `fd` afresh: nothing gathered, the output not gone.
  void Reset(int fd);
  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void BeforeScroll(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                    std::uint8_t) override {}
  void BeforeScrollDown(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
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

PipeScreenFrontEnd& PipeScreen();

}  // namespace umova::pipes
