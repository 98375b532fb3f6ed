// The terminal front ends.
#include "platform/terminal/screen_front_end.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "platform/host/signals.h"
#include "platform/terminal/tty.h"

namespace {

TerminalScreenFrontEnd screenFrontEnd;
TerminalKeyFrontEnd keyFrontEnd;
bool screenInUse;    // the screen front end stands behind the machine
bool keyboardInUse;  // the key front end does, and the terminal is in raw mode

long MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

ScreenPicture MachinePicture() {
  ScreenShape shape = CurrentScreenShape();
  const int columns = shape.columns == 0 ? 1 : shape.columns;
  const std::uint16_t location = CrtCursorLocation();
  return ScreenPicture{VideoMemory(shape.segment), columns, shape.rows, location / columns,
                       location % columns};
}

}  // namespace

TerminalScreenFrontEnd& TerminalScreen() { return screenFrontEnd; }
TerminalKeyFrontEnd& TerminalKeys() { return keyFrontEnd; }

void ActOnTerminalMarks() {
  bool continued = TakeSignalMark(SignalMark::Continued);
  bool resized = TakeSignalMark(SignalMark::Resized);
  if (continued && keyboardInUse) EnterRawMode();
  if ((continued || resized) && screenInUse) screenFrontEnd.Redraw();
}

// ---- Writing to the terminal ----------------------------------------------------------------

void TerminalSink::Write(const char* bytes, std::size_t count) {
  bytes_ += count;
  while (count > 0) {
    ++writes_;
    ssize_t written = write(fd_, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{fd_, POLLOUT, 0};
      poll(&out, 1, 1000);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal has gone: nothing more can be shown
    }
  }
}

// ---- The screen -----------------------------------------------------------------------------

void TerminalScreenFrontEnd::Reset(int fd, bool utf8) {
  fd_ = fd;
  utf8_ = utf8;
  started_ = false;
  sink_.Reset(fd);
  screenInUse = false;
}

void TerminalScreenFrontEnd::Start(bool cursorKnown) {
  ScreenPicture start = MachinePicture();
  renderer_.Start(start, utf8_, cursorKnown);
  int columns = 0, rows = 0;
  if (TerminalSize(fd_, &columns, &rows)) renderer_.SetTerminalSize(columns, rows);
  started_ = true;
  screenInUse = true;
}

void TerminalScreenFrontEnd::Redraw() {
  int columns = 0, rows = 0;
  if (TerminalSize(fd_, &columns, &rows)) renderer_.SetTerminalSize(columns, rows);
  renderer_.Redraw();
}

void TerminalScreenFrontEnd::ScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  // Video memory is what is shown; the bytes only tell that the program drew something, which
  // ends the start-up picture even where a cell looks as before.
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t b = bytes[i];
    if (b != 0x07 && b != 0x08 && b != 0x0A && b != 0x0D) {
      renderer_.NoteChange();
      return;
    }
  }
}

void TerminalScreenFrontEnd::BeforeScroll(std::uint8_t lines, std::uint8_t attribute,
                                          std::uint8_t top, std::uint8_t left,
                                          std::uint8_t bottom, std::uint8_t right) {
  if (!started_) return;
  renderer_.Scroll(MachinePicture(), lines, attribute, top, left, bottom, right, frame_);
}

void TerminalScreenFrontEnd::ModeSet() {
  if (started_) renderer_.Redraw();
}

void TerminalScreenFrontEnd::Bell() {
  if (started_) renderer_.Bell(MachinePicture(), frame_);
}

void TerminalScreenFrontEnd::Present() {
  if (!started_) return;
  ActOnTerminalMarks();
  renderer_.Render(MachinePicture(), frame_);
  frame_.Send();
}

void TerminalScreenFrontEnd::Shutdown() {
  if (!started_) return;
  Present();
  // The last picture stays; the colours go back to the terminal's own, the cursor is shown.
  renderer_.ResetAttributes(frame_);
  frame_.Put("\x1b[?25h");
  frame_.Send();
  started_ = false;
  screenInUse = false;
}

// ---- The keyboard ---------------------------------------------------------------------------

void TerminalKeyFrontEnd::Reset(int fd, bool utf8, int interruptByte) {
  fd_ = fd;
  ended_ = false;
  decoder_ = TerminalKeyDecoder(utf8, interruptByte);
  queueHead_ = queueCount_ = 0;
  broke_ = false;
  lastByteMs_ = 0;
  keyboardInUse = true;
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
    // After a hang-up no byte can finish a sequence: a lone Esc is the Esc key at once.
    if (decoder_.Pending() && (ended_ || MillisecondsNow() - lastByteMs_ >= EscTimeoutMs)) {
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
      timeoutMs = static_cast<int>(EscTimeoutMs - (MillisecondsNow() - lastByteMs_));
      if (timeoutMs < 0) timeoutMs = 0;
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
  decoder_.Feed(bytes, static_cast<std::size_t>(count), *this);
  lastByteMs_ = MillisecondsNow();
  return Input::Bytes;
}

void TerminalKeyFrontEnd::Shutdown() {
  keyboardInUse = false;
  RestoreTerminalSettings();
}
