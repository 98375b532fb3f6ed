// What the console benchmarks share: the line they write and a fresh start of the program's
// streams and console.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/console/console_state.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"

// 60 characters, all different, none a control code.
inline Text SixtyCharacterLine() {
  Text text{};
  for (int i = 0; i < 60; ++i) text.chars[i] = static_cast<std::uint8_t>('!' + i);
  text.length = 60;
  return text;
}

// The streams, IoStatus and the console as they are before start-up.
inline void ResetStreamsAndConsole() {
  Console = ConsoleState{};
  std::memset(&StdInput, 0, sizeof StdInput);
  std::memset(&StdOutput, 0, sizeof StdOutput);
  TakeIoStatus();
}
