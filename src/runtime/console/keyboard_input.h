// Keys as the console reads them.
#pragma once

#include <cstdint>

namespace umova::console {

// One key: its character code; for a key without one, 0 now and its scan code at the next
// call; 03h for Ctrl-Break's key word. Waits for a key when none is waiting, and acts on a
// pending break before it returns.
std::uint8_t NextKey();

}  // namespace umova::console
