// The terminal key decoder on arbitrary byte streams: only well-formed key words come out, the
// keys do not depend on how the bytes were split across reads, and nothing typed after the
// bytes is lost to them: once the pause has ended whatever they left open, an ordinary
// character is that character, and Esc followed by a byte that continues no sequence is the
// Esc key and then that byte's key.
//
// Input: a byte of split positions' seed, then the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace umova::fuzz {

using namespace terminal;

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

int TestOneInput(const std::uint8_t* data, std::size_t size) {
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
  Require(!all.Pending());
  std::size_t before = whole.keys.size();
  const std::uint8_t letter = 'q';
  all.Feed(&letter, 1, whole);
  Require(whole.keys.size() == before + 1 && (whole.keys.back() & 0xFF) == 'q');

  // Esc and a byte that continues no sequence, chosen by the seed: both keys, at once.
  std::uint8_t next = static_cast<std::uint8_t>(' ' + seed % 0x5F);
  if (next == '[' || next == 'O' || next == ']' || next == 'P' || next == '_' || next == '^' ||
      next == 'X') {
    next = 'q';
  }
  const std::uint8_t escThen[2] = {0x1B, next};
  before = whole.keys.size();
  all.Feed(escThen, 2, whole);
  Require(!all.Pending() && whole.keys.size() == before + 2);
  Require(whole.keys[before] == 0x011B && (whole.keys[before + 1] & 0xFF) == next);
  return 0;
}

}  // namespace umova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return umova::fuzz::TestOneInput(data, size);
}
