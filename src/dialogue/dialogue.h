// The program's body: one pass of dialogue between start-up and the normal end.
#pragma once

namespace umova::dialogue {

// Clears the screen, asks for x and y, writes the verdict and q with eight decimals, waits
// for Enter and ends the program with exit code 0. Never returns.
[[noreturn]] void RunDialogue();

}  // namespace umova::dialogue
