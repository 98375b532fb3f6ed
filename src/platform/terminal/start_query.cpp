#include "platform/terminal/start_query.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/signal_marks.h"
#include "platform/host/write_all.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminal_replies.h"
#include "platform/terminal/tty.h"

namespace umova::terminal {

using host::SignalMark;
using host::TakeSignalMark;
using host::WriteAllToFd;

namespace {

// A terminal sends its answers back to back: once the cursor report is in, the others follow
// within this or not at all.
constexpr int AnswerGapMs = 50;

long MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// What the bytes read so far hold: the answers are taken out of them (what is left was typed)
// and noted in `answers`.
struct Scan {
  bool lastAnswer = false;  // the device attributes, which come last, have come
  bool cursorReport = false;  // the cursor report came with these bytes
  bool partial = false;     // the bytes end in what may begin an answer
};

Scan TakeAnswers(std::uint8_t* bytes, std::size_t* count, StartAnswers* answers) {
  Scan scan;
  for (;;) {
    std::size_t start = 0, end = 0;
    TerminalReply reply;
    ReplyScan found = FindTerminalReply(bytes, *count, &start, &end, &reply);
    if (found == ReplyScan::Partial) scan.partial = true;
    if (found != ReplyScan::Found) return scan;
    std::memmove(bytes + start, bytes + end, *count - end);
    *count -= end - start;
    switch (reply.kind) {
      case ReplyKind::CursorPosition:
        if (answers->cursorKnown) break;  // a second one was typed (Ctrl-F3, say)
        answers->cursorKnown = scan.cursorReport = true;
        answers->row = reply.row;
        answers->column = reply.column;
        break;
      case ReplyKind::KeyboardFlags:
        answers->kittyKeys = true;
        break;
      case ReplyKind::DeviceAttributes:
        scan.lastAnswer = true;
        return scan;  // what comes after it is typed
    }
  }
}

}  // namespace

void QueryTerminal(int inFd, int outFd, StartAnswers* answers, std::uint8_t* typed,
                   std::size_t capacity, std::size_t* typedCount) {
  *answers = StartAnswers{};
  *typedCount = 0;
  if (!WriteAllToFd(outFd, reinterpret_cast<const std::uint8_t*>(kStartRequests),
                    sizeof kStartRequests - 1)) {
    return;
  }
  const long begun = MillisecondsNow();
  long deadline = begun + StartAnswerMs;
  const long lateDeadline = begun + LateAnswerMs;
  std::size_t count = 0;
  Scan scan;
  while (!scan.lastAnswer && count < capacity) {
    // An answer that has begun is read to its end, however late its rest.
    const long left = (scan.partial ? lateDeadline : deadline) - MillisecondsNow();
    if (left <= 0) break;
    pollfd watched{inFd, POLLIN, 0};
    int ready = poll(&watched, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) {
      // A stop gave the terminal back; raw mode again at once, or keys typed now would echo.
      if (TakeSignalMark(SignalMark::Continued)) ResumeRawMode();
      continue;
    }
    if (ready <= 0) break;
    ssize_t n = read(inFd, typed + count, capacity - count);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    TypedAsIs(typed + count, static_cast<std::size_t>(n));
    count += static_cast<std::size_t>(n);
    scan = TakeAnswers(typed, &count, answers);
    if (scan.cursorReport) deadline = std::min(deadline, MillisecondsNow() + AnswerGapMs);
  }
  answers->cursorReportDue = !answers->cursorKnown;
  *typedCount = count;
}

}  // namespace umova::terminal
