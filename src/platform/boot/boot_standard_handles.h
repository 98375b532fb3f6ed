// The program's own boot: our PC on the process's standard handles.
#pragma once

namespace umova::boot {

// Boots the machine with a terminal front end for whichever of standard input and output is a
// terminal and the pipe front end for the other, the terminal's shape and cursor taken as the
// screen's, the signals taken over first (TakeOverSignals of platform/host/signals.h).
void BootMachineOnStandardHandles();

}  // namespace umova::boot
