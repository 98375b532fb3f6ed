/*
 * Draws the machine's screen into the page's terminal. The callbacks give the renderer the
 * machine's current picture, it puts its output into frame_, and Send passes that on. Start must
 * run once the machine has booted; until then, and after Shutdown, started_ turns away scrolls,
 * mode changes, bells and presents.
 */
#include "platform/browser/page_screen.h"

#include "platform/browser/page.h"
#include "platform/terminal/machine_picture.h"

namespace umova::browser {

using terminal::MachinePicture;
using terminal::NoteDrawing;
using terminal::ScreenPicture;

namespace {

PageScreenFrontEnd screenFrontEnd;

// The page's terminal starts blank with its cursor at the top left, as the machine's screen
// does, and it erases in the colour it draws in.
constexpr bool Utf8 = true;
constexpr bool CursorKnown = true;
constexpr bool BackgroundErase = true;

}  // namespace

PageScreenFrontEnd& PageScreen() { return screenFrontEnd; }

void PageSink::Write(const char* bytes, std::size_t count) {
  umova_page_show(bytes, static_cast<int>(count));
}

void PageScreenFrontEnd::Start() {
  renderer_.Start(MachinePicture(), Utf8, CursorKnown, BackgroundErase);
  TakeShape();
  started_ = true;
}

void PageScreenFrontEnd::TakeShape() {
  const ScreenPicture picture = MachinePicture();
  umova_page_resize(picture.columns, picture.rows);
  renderer_.SetTerminalSize(picture.columns, picture.rows);
}

// The renderer gets no frame here, so the drawing shows with a later Present.
void PageScreenFrontEnd::ScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  NoteDrawing(renderer_, bytes, count);
}

void PageScreenFrontEnd::BeforeScroll(std::uint8_t lines, std::uint8_t attribute,
                                      std::uint8_t top, std::uint8_t left, std::uint8_t bottom,
                                      std::uint8_t right) {
  if (!started_) return;
  // Nothing is sent yet: the scroll's output stays in frame_ ahead of what the next Present adds.
  renderer_.ScrollUp(MachinePicture(), lines, attribute, top, left, bottom, right, frame_);
}

void PageScreenFrontEnd::BeforeScrollDown(std::uint8_t lines, std::uint8_t attribute,
                                          std::uint8_t top, std::uint8_t left,
                                          std::uint8_t bottom, std::uint8_t right) {
  if (!started_) return;
  renderer_.ScrollDown(MachinePicture(), lines, attribute, top, left, bottom, right, frame_);
}

void PageScreenFrontEnd::ModeSet() {
  if (!started_) return;
  // The new mode may have another shape; the terminal follows it and is drawn afresh.
  frame_.Send();
  // The resize goes straight to the page and not through frame_, so output for the old shape has
  // to be sent before it.
  TakeShape();
  // Redraw gets no frame either; the fresh picture comes with the next Render.
  renderer_.Redraw();
}

void PageScreenFrontEnd::Bell() {
  if (!started_) return;
  renderer_.Bell(MachinePicture(), frame_);
  frame_.Send();
}

void PageScreenFrontEnd::Present() {
  if (!started_) return;
  renderer_.Render(MachinePicture(), frame_);
  frame_.Send();
}

void PageScreenFrontEnd::Shutdown() {
  if (!started_) return;
  renderer_.Finish(MachinePicture(), frame_);
  frame_.Send();
  // Clearing the flag makes a second Shutdown do nothing.
  started_ = false;
}

}  // namespace umova::browser
