// The program's start-up, its first call.
#pragma once

namespace umova::system {

// Zeroes the system's state, saves the interrupt vectors the end puts back, installs the
// handlers of 00h, 23h, 24h and 3Fh, and opens StdInput and StdOutput on the standard handles.
void StartUp();

}  // namespace umova::system
