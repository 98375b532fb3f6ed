// The screen front end for a real terminal: the PC's screen rendered onto it.
//
// It shows video memory and the CRT controller's cursor, sending only what changed, one write
// per picture. It takes the marks of a return from suspension (raw mode again, full redraw)
// and of a resize (redraw of the part of the screen that follows the cursor), as the key front
// end does. When the program ends, however it ends, the terminal's cursor is left at the start
// of a row for the shell's prompt.
//
// One static instance, no heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"
#include "platform/terminal/direct_output.h"
#include "platform/terminal/frame.h"
#include "platform/terminal/renderer.h"

namespace umova::terminal {

// Writes frames to the terminal, each with as few write calls as the terminal allows.
class TerminalSink final : public ByteSink {
 public:
  void Reset(int fd) {
    fd_ = fd;
    writes_ = bytes_ = 0;
  }
  void Write(const char* bytes, std::size_t count) override;
  // Write calls made and bytes handed over so far.
  std::size_t writes() const { return writes_; }
  std::size_t bytes() const { return bytes_; }

 private:
  int fd_ = 1;
  std::size_t writes_ = 0;
  std::size_t bytes_ = 0;
};

class TerminalScreenFrontEnd final : public pc::ScreenFrontEnd {
 public:
  // Before the machine boots: the terminal at `fd`, its characters UTF-8 or plain ASCII;
  // `backgroundErase`: it erases and scrolls in the current background colour.
  void Reset(int fd, bool utf8, bool backgroundErase);
  // Once the machine has booted: its screen is what the program starts with. `cursorKnown`:
  // the terminal's cursor stands where the machine's does.
  void Start(bool cursorKnown);

  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void BeforeScroll(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                    std::uint8_t left, std::uint8_t bottom, std::uint8_t right) override;
  void BeforeScrollDown(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                        std::uint8_t left, std::uint8_t bottom, std::uint8_t right) override;
  void ModeSet() override;
  void Bell() override;
  void Present() override;
  void Shutdown() override;
  void DirectOutput(std::uint8_t character) override;

  // What the terminal shows is lost or has a new size: the next frame draws it all.
  void Redraw();
  // The terminal scrolled `lines` of what it showed into its history meanwhile.
  void TerminalScrolled(int lines);
  const TerminalSink& sink() const { return sink_; }

 private:
  void Send();

  int fd_ = 1;
  bool utf8_ = true;
  bool backgroundErase_ = false;
  bool started_ = false;
  TerminalSink sink_;
  TerminalDirectOutput direct_;
  FrameBuffer frame_{sink_};
  TerminalRenderer renderer_;
};

TerminalScreenFrontEnd& TerminalScreen();

// Takes the marks of a return from suspension and of a resize: raw mode again where the
// keyboard is the terminal, and a redraw where the screen is. Main flow only.
void ActOnTerminalMarks();

}  // namespace umova::terminal
