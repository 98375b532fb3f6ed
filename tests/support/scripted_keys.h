// A keyboard front end for tests: keys delivered from a script, in batches.
//
//   ScriptedKeys keys;
//   keys.Type("12").CtrlBreak().Type("34");   // one batch: all in the buffer at the first wait
//   keys.Pause().Type("\r");                   // a second batch, at the next wait
//
// Each wait for keys (and each non-blocking collect) delivers the next batch: its key words go
// into the keyboard buffer in order, and a Ctrl-Break in it happens where it stands (the key
// word 0000h and interrupt 1Bh, as the keyboard does it). Once the script is used up, waits
// answer KeyFeed::Ended, as the end of an input does; collects then deliver nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/front_end.h"

namespace umova::test_support {

class ScriptedKeys final : public pc::KeyFrontEnd {
 public:
  // Character keys, one per byte: the byte is the character code and the scan code is 0,
  // except CR (Enter, 1C0Dh).
  ScriptedKeys& Type(const std::string& text);
  // One key word: low byte the character code, high byte the scan code.
  ScriptedKeys& Key(std::uint16_t keyWord);
  ScriptedKeys& CtrlBreak();
  // Ends the batch: what follows comes at the next wait.
  ScriptedKeys& Pause();

  pc::KeyFeed WaitForKeys() override;
  pc::KeyFeed CollectKeys() override;
  void Shutdown() override { ++shutdowns; }

  int waits = 0;
  int shutdowns = 0;

 private:
  struct Step {
    enum Kind { Word, Break, BatchEnd } kind;
    std::uint16_t word;
  };
  bool DeliverBatch();

  std::vector<Step> script_;
  std::size_t next_ = 0;
};

// Key words of keys without a character code, and a few others, for scripts.
inline constexpr std::uint16_t KeyUp = 0x4800;
inline constexpr std::uint16_t KeyLeft = 0x4B00;
inline constexpr std::uint16_t KeyF1 = 0x3B00;
inline constexpr std::uint16_t KeyAltX = 0x2D00;
inline constexpr std::uint16_t KeyEnter = 0x1C0D;

}  // namespace umova::test_support
