// The display: what the screen front end is given, and when.
//
// On a PC video memory is the screen; here a front end shows it, and the PC hands it the
// picture at the moments it knows the picture is complete: the CRT controller's cursor
// location is written, the program asks or tests for a key, a wait begins, DOS writes to the
// console, the program ends. The cursor set through the BIOS (one per echoed character) does
// not end a picture: the echo of a key is shown when the program next asks for a key.
#pragma once

namespace umova::pc {

// Shows what changed now, in one go (nothing when nothing changed). Tests call it to look at
// a frame.
void PresentScreen();

// The front ends shut down, the screen showing its last picture and the terminal given back,
// each once: whatever the shutdowns call does not reach them again.
void ShutdownFrontEnds();

}  // namespace umova::pc
