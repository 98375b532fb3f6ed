// What DOS writes straight to standard output (the report line of a run-time error) when
// standard output is a terminal: each byte goes out at once, and a CR LF as the tty shows a
// line end. Where the tty's output processing turns CR into LF (ocrnl), that is LF alone,
// which the tty makes a line end (as a rule, with onlcr, CR LF), as the screen's own lines
// are sent; CR LF would be followed by an empty line. Where the processing is off (raw mode),
// CR LF goes as it is.
#pragma once

#include <cstdint>

namespace umova::terminal {

class TerminalDirectOutput {
 public:
  // Writing to the terminal at `fd`, nothing held.
  void Reset(int fd);
  void Put(std::uint8_t character);
  // A CR still held to see whether LF follows goes out alone.
  void Finish();

 private:
  void Write(std::uint8_t character);

  int fd_ = 1;
  bool carriageReturnHeld_ = false;
};

}  // namespace umova::terminal
