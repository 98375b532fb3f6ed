// The screen front end of a web page: the PC's screen drawn into the page's terminal.
//
// The page's terminal takes the screen's shape. The terminal renderer (platform/terminal/
// renderer.h) turns video memory and the CRT controller's cursor into what the terminal must
// be sent to show them, the glyphs of code page 437 in UTF-8 and the PC's colours as the
// terminal's sixteen (whose palette the page sets to the PC's); each picture goes to the page
// in one piece.
//
// One static instance, no heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"
#include "platform/terminal/frame.h"
#include "platform/terminal/renderer.h"

namespace umova::browser {

// Hands each frame to the page.
class PageSink final : public terminal::ByteSink {
 public:
  void Write(const char* bytes, std::size_t count) override;
};

class PageScreenFrontEnd final : public pc::ScreenFrontEnd {
 public:
  // Before the machine boots: nothing is shown yet.
  void Reset() { started_ = false; }
  // Once the machine has booted: the page's terminal, blank with its cursor at the top left,
  // takes the screen's shape.
  void Start();

  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void BeforeScroll(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                    std::uint8_t left, std::uint8_t bottom, std::uint8_t right) override;
  void BeforeScrollDown(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                        std::uint8_t left, std::uint8_t bottom, std::uint8_t right) override;
  void ModeSet() override;
  void Bell() override;
  void Present() override;
  void Shutdown() override;

 private:
  void TakeShape();

  bool started_ = false;
  PageSink sink_;
  terminal::FrameBuffer frame_{sink_};
  terminal::TerminalRenderer renderer_;
};

PageScreenFrontEnd& PageScreen();

}  // namespace umova::browser
