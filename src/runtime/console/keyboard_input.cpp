/*
 * Splits BIOS key words into single bytes, with Console.PendingScanCode carrying the second half
 * of a two-part key over to the next call.
 */
#include "runtime/console/keyboard_input.h"

#include "platform/pc/pc.h"
#include "runtime/console/break_key.h"
#include "runtime/console/console_state.h"

namespace umova::console {

using pc::BiosReadKey;

namespace {

constexpr std::uint8_t CtrlBreakCode = 0x03;

std::uint8_t KeyFromBios() {
  std::uint16_t word = BiosReadKey();
  auto character = static_cast<std::uint8_t>(word);
  auto scan = static_cast<std::uint8_t>(word >> 8);
  // Word 1E61h gives 61h at once; 3B00h gives 0 now and leaves 3Bh for the next call.
  if (character != 0) return character;
  if (scan == 0) return CtrlBreakCode;  // the word the keyboard stores for Ctrl-Break
  Console.PendingScanCode = scan;
  return 0;
}

}  // namespace

std::uint8_t NextKey() {
  std::uint8_t key = Console.PendingScanCode;
  if (key != 0) {
    Console.PendingScanCode = 0;
  } else {
    key = KeyFromBios();
  }
  PollBreak();
  return key;
}

}  // namespace umova::console
