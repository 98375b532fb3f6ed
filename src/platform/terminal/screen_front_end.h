// The front ends for a real terminal: the screen rendered onto it, the keys decoded from it.
//
// The screen shows video memory and the CRT controller's cursor, sending only what changed, in
// one write per console operation. The keyboard reads the terminal in raw mode and turns its
// bytes into PC key words; the terminal's interrupt key is Ctrl-Break. Both take the marks of a
// return from suspension (raw mode again, full redraw) and of a resize (redraw, clipped to the
// terminal).
//
// One static instance of each, no heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"
#include "platform/terminal/frame.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/renderer.h"

// Writes frames to the terminal, each with as few write calls as the terminal allows.
class TerminalSink final : public ByteSink {
 public:
  void Reset(int fd) {
    fd_ = fd;
    writes_ = bytes_ = 0;
  }
  void Write(const char* bytes, std::size_t count) override;
  // Write calls made and bytes handed over so far.
  std::size_t writes() const { return writes_; }
  std::size_t bytes() const { return bytes_; }

 private:
  int fd_ = 1;
  std::size_t writes_ = 0;
  std::size_t bytes_ = 0;
};

class TerminalScreenFrontEnd final : public ScreenFrontEnd {
 public:
  // Before the machine boots: the terminal at `fd`, its characters UTF-8 or plain ASCII.
  void Reset(int fd, bool utf8);
  // Once the machine has booted: its screen is what the program starts with. `cursorKnown`:
  // the terminal's cursor stands where the machine's does.
  void Start(bool cursorKnown);

  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void BeforeScroll(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                    std::uint8_t left, std::uint8_t bottom, std::uint8_t right) override;
  void ModeSet() override;
  void Bell() override;
  void Present() override;
  void Shutdown() override;

  // What the terminal shows is lost or has a new size: the next frame draws it all.
  void Redraw();
  const TerminalSink& sink() const { return sink_; }

 private:
  int fd_ = 1;
  bool utf8_ = true;
  bool started_ = false;
  TerminalSink sink_;
  FrameBuffer frame_{sink_};
  TerminalRenderer renderer_;
};

class TerminalKeyFrontEnd final : public KeyFrontEnd, private KeySink {
 public:
  // The terminal at `fd`, already in raw mode; its interrupt key's byte (-1: none).
  void Reset(int fd, bool utf8, int interruptByte);
  // Bytes read before the machine booted (typed ahead during start-up).
  void Preload(const std::uint8_t* bytes, std::size_t count);

  KeyFeed WaitForKeys() override;
  KeyFeed CollectKeys() override;
  void Shutdown() override;

 private:
  static constexpr std::size_t QueueSize = 4096;
  // How long a lone Esc waits for the rest of a sequence.
  static constexpr long EscTimeoutMs = 100;

  // What a wait for input brought.
  enum class Input { Bytes, None, Mark };

  KeyFeed Feed(bool wait);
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
  bool broke_ = false;  // a Ctrl-Break went into the keyboard since the last answer

  // Decoded keys the keyboard buffer had no room for yet: a ring.
  std::uint16_t queue_[QueueSize] = {};
  std::size_t queueHead_ = 0;
  std::size_t queueCount_ = 0;
};

TerminalScreenFrontEnd& TerminalScreen();
TerminalKeyFrontEnd& TerminalKeys();

// Takes the marks of a return from suspension and of a resize: raw mode again where the
// keyboard is the terminal, and a redraw where the screen is. Main flow only.
void ActOnTerminalMarks();
