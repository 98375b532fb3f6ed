// What the console benchmarks share: the line they write and a fresh start of the program's
// streams and console.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/console/console_state.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"

namespace umova::bench_support {

// 60 characters, all different, none a control code.
inline text::Text SixtyCharacterLine() {
  text::Text text{};
  for (int i = 0; i < 60; ++i) text.chars[i] = static_cast<std::uint8_t>('!' + i);
  text.length = 60;
  return text;
}

// The streams, IoStatus and the console as they are before start-up.
inline void ResetStreamsAndConsole() {
  console::Console = console::ConsoleState{};
  std::memset(&text::StdInput, 0, sizeof text::StdInput);
  std::memset(&text::StdOutput, 0, sizeof text::StdOutput);
  text::TakeIoStatus();
}

}  // namespace umova::bench_support
