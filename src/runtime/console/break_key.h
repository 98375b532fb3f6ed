// The break key: Ctrl-Break marks a pending break, which the console acts on after its next
// key or screen write.
#pragma once

namespace umova::console {

// The handler of interrupt 1Bh: marks a pending break when BreakEnabled is 1. Nothing else.
void OnBreakKey();

// Does nothing without a pending break. With one: drops every key waiting in the keyboard
// buffer, shows "^C" and a line end at the cursor, and ends the program with exit code 255.
void PollBreak();

}  // namespace umova::console
