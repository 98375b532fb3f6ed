// The operating system's signals as the PC's interrupts: the marks that the signal handlers
// left are acted on in the main flow, at the next service call.
#pragma once

namespace umova::pc {

// Acts on the Interrupt mark (the Ctrl-Break event) and the Terminate mark (interrupt 23h,
// when a handler is installed there). Called by every video and keyboard service and CRT
// port write.
void ActOnSignalMarks();

}  // namespace umova::pc
