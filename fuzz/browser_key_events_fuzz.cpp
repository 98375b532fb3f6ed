// The browser's key events on arbitrary keys, codes and modifiers (the page passes whatever the
// browser tells): only well-formed key words come out, and a plain printable character typed
// alone is that character.
//
// Input: a byte of modifiers, then the key, a 00h, and the code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/browser/key_events.h"

namespace umova::fuzz {

using namespace browser;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return -1;
  const unsigned modifiers = data[0] & 0x1Fu;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\0');
  const std::string_view key = rest.substr(0, split);
  const std::string_view code = split == std::string_view::npos ? "" : rest.substr(split + 1);

  const PcKey pcKey = PcKeyOfEvent(key, code, modifiers);
  if (pcKey.meaning == KeyMeaning::Key) {
    // 0000h is Ctrl-Break's word, given only as the break; a key without a character code is
    // told by its scan code.
    if ((pcKey.word & 0xFF) == 0) Require((pcKey.word >> 8) != 0);
  } else {
    Require(pcKey.word == 0);
  }
  const bool plain = (modifiers & (KeyCtrl | KeyAlt | KeyMeta)) == 0;
  if (plain && key.size() == 1 && key[0] >= 0x20 && key[0] < 0x7F) {
    Require(pcKey.meaning == KeyMeaning::Key && (pcKey.word & 0xFF) == std::uint8_t(key[0]));
  }
  return 0;
}

}  // namespace umova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return umova::fuzz::TestOneInput(data, size);
}
