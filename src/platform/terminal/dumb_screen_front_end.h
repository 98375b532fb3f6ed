// The screen front end for a terminal that cannot move its cursor (TERM=dumb: an editor's
// shell buffer, a serial console logged to a file): it is shown the byte transcript a pipe
// gets, the console's bytes with their CR LF line ends, since escape sequences would show as
// garbage there. The keys still come from the terminal.
//
// Where the tty's output processing turns CR into LF (ocrnl), each CR LF goes out as LF alone,
// which the tty makes a line end (as a rule, with onlcr, CR LF); otherwise every line would be
// followed by an empty one. So does the line that DOS writes straight to standard output, this
// terminal, past the screen (the report line).
//
// One static instance, no heap.
#pragma once

#include "platform/pipes/transcript.h"
#include "platform/terminal/direct_output.h"

namespace umova::terminal {

class DumbTerminalScreenFrontEnd final : public pipes::PipeScreenFrontEnd {
 public:
  // Before the machine boots: the terminal at `fd`.
  void Reset(int fd);

  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void Present() override;
  // The transcript's last bytes, and a line end when the program stopped in the middle of a
  // line, so that the shell's prompt starts one of its own.
  void Shutdown() override;
  void DirectOutput(std::uint8_t character) override;

 private:
  void PassOn(const std::uint8_t* bytes, std::size_t count);
  void PassOnHeldCarriageReturn();

  int fd_ = 1;
  bool crBecomesLf_ = false;   // the tty turns CR into LF
  bool crBecomesLfKnown_ = false;
  bool carriageReturnHeld_ = false;  // a CR, kept to see whether LF follows it
  TerminalDirectOutput direct_;
};

DumbTerminalScreenFrontEnd& DumbTerminalScreen();

}  // namespace umova::terminal
