// The program's boot: the machine behind the program with the front ends that the build chose,
// a terminal or pipes on the standard handles (boot_standard_handles.cpp), or a web page
// (platform/browser/).
#pragma once

namespace umova::boot {

// Boots the machine for the program's one run. Called once, first.
void Boot();

}  // namespace umova::boot
