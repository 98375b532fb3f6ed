// The screen front end for a terminal.
#include "platform/terminal/screen_front_end.h"

#include "platform/host/signal_marks.h"
#include "platform/host/write_all.h"
#include "platform/terminal/machine_picture.h"
#include "platform/terminal/tty.h"

namespace umova::terminal {

using host::SignalMark;
using host::TakeSignalMark;

namespace {

TerminalScreenFrontEnd screenFrontEnd;
bool screenInUse;    // the screen front end stands behind the machine

}  // namespace

TerminalScreenFrontEnd& TerminalScreen() { return screenFrontEnd; }

void ActOnTerminalMarks() {
  bool continued = TakeSignalMark(SignalMark::Continued);
  bool resized = TakeSignalMark(SignalMark::Resized);
  if (continued) ResumeRawMode();
  if (continued && screenInUse) screenFrontEnd.TerminalScrolled(TakeRowsPushedAtStop());
  if ((continued || resized) && screenInUse) screenFrontEnd.Redraw();
}

// ---- Writing to the terminal ----------------------------------------------------------------

void TerminalSink::Write(const char* bytes, std::size_t count) {
  bytes_ += count;
  // Through the host's loop, which tells the signal handlers that the output is being written:
  // a terminal whose output is suspended (XOFF) holds the write for as long as it stays so,
  // and a break must still end the run. A failure means the terminal has gone: nothing more
  // can be shown.
  host::WriteAllToFd(fd_, reinterpret_cast<const std::uint8_t*>(bytes), count, &writes_);
}

// ---- The screen -----------------------------------------------------------------------------

void TerminalScreenFrontEnd::Reset(int fd, bool utf8, bool backgroundErase) {
  fd_ = fd;
  utf8_ = utf8;
  backgroundErase_ = backgroundErase;
  started_ = false;
  sink_.Reset(fd);
  direct_.Reset(fd);
  screenInUse = false;
}

void TerminalScreenFrontEnd::Start(bool cursorKnown) {
  ScreenPicture start = MachinePicture();
  renderer_.Start(start, utf8_, cursorKnown, backgroundErase_);
  renderer_.SetRawOutput(OutputProcessingOff(fd_));
  int columns = 0, rows = 0;
  if (TerminalSize(fd_, &columns, &rows)) renderer_.SetTerminalSize(columns, rows);
  started_ = true;
  screenInUse = true;
}

void TerminalScreenFrontEnd::TerminalScrolled(int lines) { renderer_.TerminalScrolled(lines); }

void TerminalScreenFrontEnd::Redraw() {
  renderer_.SetRawOutput(OutputProcessingOff(fd_));
  int columns = 0, rows = 0;
  if (TerminalSize(fd_, &columns, &rows)) renderer_.SetTerminalSize(columns, rows);
  renderer_.Redraw();
}

void TerminalScreenFrontEnd::ScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  NoteDrawing(renderer_, bytes, count);
}

void TerminalScreenFrontEnd::BeforeScroll(std::uint8_t lines, std::uint8_t attribute,
                                          std::uint8_t top, std::uint8_t left,
                                          std::uint8_t bottom, std::uint8_t right) {
  if (!started_) return;
  renderer_.ScrollUp(MachinePicture(), lines, attribute, top, left, bottom, right, frame_);
}

void TerminalScreenFrontEnd::BeforeScrollDown(std::uint8_t lines, std::uint8_t attribute,
                                              std::uint8_t top, std::uint8_t left,
                                              std::uint8_t bottom, std::uint8_t right) {
  if (!started_) return;
  renderer_.ScrollDown(MachinePicture(), lines, attribute, top, left, bottom, right, frame_);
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
  Send();
}

void TerminalScreenFrontEnd::Send() {
  frame_.Send();
  // Should a signal end the program before the next frame, the emergency restore knows where
  // the cursor stands.
  NoteCursorMidLine(!renderer_.CursorAtLineStart());
  NoteCursorRow(renderer_.CursorRowOnTerminal(), renderer_.TerminalRows());
}

void TerminalScreenFrontEnd::DirectOutput(std::uint8_t character) { direct_.Put(character); }

void TerminalScreenFrontEnd::Shutdown() {
  direct_.Finish();
  if (!started_) return;
  ActOnTerminalMarks();
  // The last picture stays; the colours and modes go back to what a shell expects.
  renderer_.Finish(MachinePicture(), frame_);
  Send();
  started_ = false;
  screenInUse = false;
}

}  // namespace umova::terminal
