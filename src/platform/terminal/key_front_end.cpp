// The key front end for a terminal.
#include "platform/terminal/key_front_end.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/signal_marks.h"
#include "platform/terminal/screen_front_end.h"
#include "platform/terminal/tty.h"

namespace umova::terminal {

using host::SignalWakeFd;
using pc::KeyFeed;
using pc::KeyboardCtrlBreak;
using pc::KeyboardRoom;
using pc::KeyboardStore;

namespace {

TerminalKeyFrontEnd keyFrontEnd;

long MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

TerminalKeyFrontEnd& TerminalKeys() { return keyFrontEnd; }

void TerminalKeyFrontEnd::Reset(int fd, bool utf8, int interruptByte) {
  fd_ = fd;
  ended_ = false;
  decoder_ = TerminalKeyDecoder(utf8, interruptByte);
  queueHead_ = queueCount_ = 0;
  broke_ = false;
  lastByteMs_ = 0;
  cursorReportDueMs_ = 0;
}

void TerminalKeyFrontEnd::AwaitLateCursorReport(int ms) {
  cursorReportDueMs_ = MillisecondsNow() + ms;
  decoder_.AwaitCursorReport(true);
}

void TerminalKeyFrontEnd::Preload(const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  decoder_.Feed(bytes, count, *this);
  lastByteMs_ = MillisecondsNow();
}

void TerminalKeyFrontEnd::Key(std::uint16_t keyWord) {
  // A queue that overflows drops the newest key, as a full PC keyboard buffer does.
  if (queueCount_ == QueueSize) return;
  queue_[(queueHead_ + queueCount_) % QueueSize] = keyWord;
  ++queueCount_;
}

void TerminalKeyFrontEnd::Break() {
  // Ctrl-Break strikes when it is pressed: the keys before it are in the buffer first.
  DeliverQueued();
  KeyboardCtrlBreak();
  broke_ = true;
}

void TerminalKeyFrontEnd::DeliverQueued() {
  for (std::size_t room = KeyboardRoom(); room > 0 && queueCount_ > 0; --room) {
    KeyboardStore(queue_[queueHead_]);
    queueHead_ = (queueHead_ + 1) % QueueSize;
    --queueCount_;
  }
}

KeyFeed TerminalKeyFrontEnd::WaitForKeys() { return Feed(true); }

KeyFeed TerminalKeyFrontEnd::CollectKeys() { return Feed(false); }

KeyFeed TerminalKeyFrontEnd::Feed(bool wait) {
  for (;;) {
    ActOnTerminalMarks();
    const long now = MillisecondsNow();
    if (decoder_.CursorReportAwaited() && now >= cursorReportDueMs_) {
      decoder_.AwaitCursorReport(false);
    }
    // A late cursor report cut by a slow link waits for its rest, not for the pause.
    const bool reportMayGoOn = decoder_.CursorReportAwaited() && decoder_.HoldsCursorReportStart();
    // After a hang-up no byte can finish a sequence: a lone Esc is the Esc key at once.
    if (decoder_.Pending() &&
        (ended_ || (!reportMayGoOn && now - lastByteMs_ >= EscapePauseMs))) {
      decoder_.Timeout(*this);
    }
    if (queueCount_ > 0 || broke_) {
      DeliverQueued();
      broke_ = false;
      return KeyFeed::Keys;
    }
    if (ended_) return KeyFeed::Ended;
    int timeoutMs = -1;
    if (!wait) {
      timeoutMs = 0;
    } else if (decoder_.Pending()) {
      const long until = reportMayGoOn ? cursorReportDueMs_ : lastByteMs_ + EscapePauseMs;
      timeoutMs = static_cast<int>(std::max(0L, until - MillisecondsNow()));
    }
    Input input = ReadInput(timeoutMs);
    if (input == Input::Mark) return KeyFeed::Keys;  // the platform looks at the marks
    if (!wait && input == Input::None) return KeyFeed::Keys;
  }
}

TerminalKeyFrontEnd::Input TerminalKeyFrontEnd::ReadInput(int timeoutMs) {
  const int wakeFd = SignalWakeFd();
  pollfd watched[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  int ready = poll(watched, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0 && errno == EINTR) return Input::Mark;
  if (ready < 0) {
    ended_ = true;
    return Input::Bytes;
  }
  if (ready == 0) return Input::None;
  if (watched[0].revents == 0) return Input::Mark;
  std::uint8_t bytes[512];
  ssize_t count = read(fd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return Input::None;
  if (count <= 0) {
    ended_ = true;  // the terminal has hung up
    return Input::Bytes;
  }
  TypedAsIs(bytes, static_cast<std::size_t>(count));
  decoder_.Feed(bytes, static_cast<std::size_t>(count), *this);
  lastByteMs_ = MillisecondsNow();
  return Input::Bytes;
}

void TerminalKeyFrontEnd::Shutdown() {
  RestoreTerminalSettings();
}

}  // namespace umova::terminal
