// The key front end for a real terminal: its bytes, read in raw mode, turned into PC key
// words; the terminal's interrupt key is Ctrl-Break.
//
// One static instance, no heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"
#include "platform/terminal/key_decoder.h"

namespace umova::terminal {

class TerminalKeyFrontEnd final : public pc::KeyFrontEnd, private KeySink {
 public:
  // The terminal at `fd`, already in raw mode; its interrupt key's byte (-1: none).
  void Reset(int fd, bool utf8, int interruptByte);
  // Bytes read before the machine booted (typed ahead during start-up).
  void Preload(const std::uint8_t* bytes, std::size_t count);
  // The terminal has not answered the start-up cursor request yet: for `ms` from now, a
  // cursor report is dropped however it arrives, and the start of one waits for its rest.
  void AwaitLateCursorReport(int ms);

  pc::KeyFeed WaitForKeys() override;
  pc::KeyFeed CollectKeys() override;
  void Shutdown() override;

 private:
  static constexpr std::size_t QueueSize = 4096;

  // What a wait for input brought.
  enum class Input { Bytes, None, Mark };

  pc::KeyFeed Feed(bool wait);
  // Waits up to `timeoutMs` (-1: no limit) for input and decodes what came. Bytes also when
  // the terminal has hung up (ended_ is then set); Mark when a signal mark ended the wait.
  Input ReadInput(int timeoutMs);
  void DeliverQueued();
  void Key(std::uint16_t keyWord) override;
  void Break() override;

  int fd_ = 0;
  bool ended_ = false;
  TerminalKeyDecoder decoder_;
  long lastByteMs_ = 0;
  long cursorReportDueMs_ = 0;  // until when a late cursor report is awaited
  bool broke_ = false;  // a Ctrl-Break went into the keyboard since the last answer

  // Decoded keys the keyboard buffer had no room for yet: a ring.
  std::uint16_t queue_[QueueSize] = {};
  std::size_t queueHead_ = 0;
  std::size_t queueCount_ = 0;
};

TerminalKeyFrontEnd& TerminalKeys();

}  // namespace umova::terminal
