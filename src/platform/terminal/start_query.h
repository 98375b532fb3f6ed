// Asking the terminal at start-up where its cursor stands and how it reports keys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

struct StartAnswers {
  bool cursorKnown = false;
  int row = 0;     // of the cursor, counted from 0
  int column = 0;
  bool kittyKeys = false;     // the terminal knows the kitty keyboard protocol
  bool cursorReportDue = false;  // no cursor report came in time: it may still come, late
};

// How long the terminal has to answer. A terminal answers at once; one that does not answer
// at all costs no more than this at start-up.
inline constexpr int StartAnswerMs = 200;
// How long an answer may still come late, cut by a slow link: one that has begun is read to
// its end within this of the requests, and a cursor report that comes within this after the
// start-up still never reaches the line (platform/terminal/key_front_end.h).
inline constexpr int LateAnswerMs = 1000;

// Writes the start-up requests (platform/terminal/terminal_modes.h) to `outFd` and reads the
// answers from `inFd` (both the same terminal, in raw mode) until the last has come or
// StartAnswerMs have passed. Bytes typed ahead meanwhile are kept in `typed` (up to
// `capacity`; *typedCount of them), as typed (TypedAsIs of platform/terminal/tty.h). A stop
// and continue meanwhile resumes raw mode.
void QueryTerminal(int inFd, int outFd, StartAnswers* answers, std::uint8_t* typed,
                   std::size_t capacity, std::size_t* typedCount);

}  // namespace umova::terminal
