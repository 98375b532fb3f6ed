// The break key: Ctrl-Break marks a pending break, which the console acts on after its next
// key or screen write.
#pragma once

namespace umova::console {

// The handler of interrupt 1Bh: marks a pending break when BreakEnabled is 1. Nothing else.
void OnBreakKey();

// Does nothing without a pending break. With one: drops every key waiting in the keyboard
// buffer, shows "^C" and a line end at the cursor, and ends the program by EndForBreak.
void PollBreak();

// How PollBreak ends the program: with exit code 255 and no report line. The console knows
// nothing of the program's end; whoever links it into a program provides this (the end
// sequence, runtime/system).
[[noreturn]] void EndForBreak();

}  // namespace umova::console
