#include "runtime/console/break_key.h"

#include "platform/pc/pc.h"
#include "runtime/console/console_state.h"
#include "runtime/console/screen_output.h"

namespace umova::console {

using pc::BiosKeyWaiting;
using pc::BiosReadKey;

void OnBreakKey() {
  if (Console.BreakEnabled != 0) Console.BreakPending = 1;
}

void PollBreak() {
  if (Console.BreakPending == 0) return;
  Console.BreakPending = 0;
  // Keys typed ahead of the break are not for the program.
  while (BiosKeyWaiting(nullptr)) BiosReadKey();
  static constexpr std::uint8_t BreakText[] = {'^', 'C', 0x0D, 0x0A};
  for (std::uint8_t byte : BreakText) PutChar(byte);
  EndForBreak();
}

}  // namespace umova::console
