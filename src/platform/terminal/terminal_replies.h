// Finding the terminal's answers to the program's start-up requests among the bytes it sends:
// where the cursor stands (ESC [ 6 n, answered ESC [ row ; column R), which keyboard flags it
// uses (ESC [ ? u, answered ESC [ ? flags u by a terminal that knows the kitty keyboard
// protocol) and what kind of terminal it is (the primary device attributes, ESC [ c, answered
// ESC [ ? attributes c by nearly every terminal). Whatever else came was typed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

enum class ReplyKind { CursorPosition, KeyboardFlags, DeviceAttributes };

struct TerminalReply {
  ReplyKind kind = ReplyKind::DeviceAttributes;
  int row = 0;     // of a cursor position, counted from 0
  int column = 0;
};

enum class ReplyScan {
  Found,    // the first answer lies at [*start, *end)
  Partial,  // no answer yet, but the bytes from *start on may begin one
  None,     // no answer, and none begins here
};

ReplyScan FindTerminalReply(const std::uint8_t* bytes, std::size_t count, std::size_t* start,
                            std::size_t* end, TerminalReply* reply);

}  // namespace umova::terminal
