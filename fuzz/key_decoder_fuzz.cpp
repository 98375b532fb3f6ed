// The terminal key decoder on arbitrary byte streams: only well-formed key words come out, the
// keys do not depend on how the bytes were split across reads, and a broken sequence costs
// only its own bytes: after it, an ordinary character is that character.
//
// Input: a byte of split positions' seed, then the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Collect final : KeySink {
  std::vector<std::uint16_t> keys;
  int breaks = 0;
  void Key(std::uint16_t keyWord) override { keys.push_back(keyWord); }
  void Break() override { ++breaks; }
};

void RequireWellFormed(const Collect& out) {
  for (std::uint16_t word : out.keys) {
    auto character = static_cast<std::uint8_t>(word & 0xFF);
    auto scan = static_cast<std::uint8_t>(word >> 8);
    // 0000h is Ctrl-Break's word, given only through Break(); a key without a character code
    // is told by its scan code.
    if (character == 0) Require(scan != 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return -1;
  unsigned seed = data[0];
  const std::uint8_t* bytes = data + 1;
  std::size_t count = size - 1;

  Collect whole;
  TerminalKeyDecoder all(true, 0x03);
  all.Feed(bytes, count, whole);
  RequireWellFormed(whole);

  Collect split;
  TerminalKeyDecoder pieces(true, 0x03);
  for (std::size_t at = 0; at < count;) {
    std::size_t piece = 1 + (seed = seed * 1103515245u + 12345u) % 7;
    if (piece > count - at) piece = count - at;
    pieces.Feed(bytes + at, piece, split);
    at += piece;
  }
  Require(split.keys == whole.keys && split.breaks == whole.breaks);

  // Whatever was left unfinished, the pause ends it; an ordinary letter then is that letter.
  all.Timeout(whole);
  RequireWellFormed(whole);
  std::size_t before = whole.keys.size();
  const std::uint8_t letter = 'q';
  all.Feed(&letter, 1, whole);
  Require(whole.keys.size() == before + 1 && (whole.keys.back() & 0xFF) == 'q');
  return 0;
}
