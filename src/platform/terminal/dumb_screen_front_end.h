// The screen front end for a terminal that cannot move its cursor (TERM=dumb: an editor's
// shell buffer, a serial console logged to a file): it is shown the byte transcript a pipe
// gets, the console's bytes with their CR LF line ends, since escape sequences would show as
// garbage there. The keys still come from the terminal.
//
// One static instance, no heap.
#pragma once

#include "platform/pipes/transcript.h"

namespace umova::terminal {

class DumbTerminalScreenFrontEnd final : public pipes::PipeScreenFrontEnd {
 public:
  // Before the machine boots: the terminal at `fd`.
  void Reset(int fd);

  void Present() override;
  // The transcript's last bytes, and a line end when the program stopped in the middle of a
  // line, so that the shell's prompt starts one of its own.
  void Shutdown() override;

 private:
  int fd_ = 1;
};

DumbTerminalScreenFrontEnd& DumbTerminalScreen();

}  // namespace umova::terminal
