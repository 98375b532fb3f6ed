// The seam behind our PC: what shows the screen and what delivers the keys.
//
// A terminal front end renders video memory and the CRT controller's cursor onto a tty and
// decodes its bytes into key words; a pipe front end passes the console's bytes on to standard
// output and turns input bytes into key words; tests use in-memory ones.
//
// The front ends are called only from the program's main flow (never from a signal handler),
// by the platform's services.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/keyboard_buffer.h"  // what a key front end stores into

namespace umova::pc {

class ScreenFrontEnd {
 public:
  virtual ~ScreenFrontEnd() = default;

  // The bytes the console puts on the screen, in order and unchanged (text, CR, LF, BS, BEL),
  // passed on once video memory shows them, before the picture is complete.
  virtual void ScreenBytes(const std::uint8_t* bytes, std::size_t count) = 0;
  // The window is about to scroll up by `lines` (0: blank it), the delete-line scroll and the
  // one at the bottom of the window; video memory still holds the picture before the scroll.
  virtual void BeforeScroll(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                            std::uint8_t left, std::uint8_t bottom, std::uint8_t right) = 0;
  // The window is about to scroll down by `lines` (0: blank it), the insert-line scroll; video
  // memory still holds the picture before the scroll.
  virtual void BeforeScrollDown(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                                std::uint8_t left, std::uint8_t bottom, std::uint8_t right) = 0;
  // A new video mode was set: the screen was blanked, its shape may have changed.
  virtual void ModeSet() = 0;
  // The BIOS was asked to sound the bell (teletype output of 07h).
  virtual void Bell() = 0;
  // The picture is complete (platform/pc/display.h says when): what is shown must now match
  // video memory and the CRT controller's cursor.
  virtual void Present() = 0;
  // The program ends: show the last picture and give the device back as it was found.
  virtual void Shutdown() = 0;
  // A byte that DOS writes straight to standard output, not onto the screen (the report line
  // of a run-time error), once the picture is shown. It goes to file descriptor 1 unchanged,
  // but for a front end on a terminal, which sends its line end as that terminal shows one.
  virtual void DirectOutput(std::uint8_t character);
};

// What waiting for a key brought.
enum class KeyFeed {
  Keys,      // one or more key words were stored, or nothing yet (a signal mark to look at)
  Ended,     // the input has ended for good (end of file, a read error)
};

class KeyFrontEnd {
 public:
  virtual ~KeyFrontEnd() = default;

  // Called when the keyboard buffer is empty and the program waits for a key. Blocks until
  // input arrives or a signal is marked (SignalWakeFd() of platform/host/signal_marks.h goes
  // into the poll); stores what it decoded with KeyboardStore(), never more than
  // KeyboardRoom() words, so nothing read is lost. Once it has answered Ended it keeps
  // answering Ended.
  virtual KeyFeed WaitForKeys() = 0;
  // Like WaitForKeys, but never blocks: stores only what input is ready now. Called by the
  // test for a waiting key when the buffer is empty.
  virtual KeyFeed CollectKeys() = 0;
  virtual void Shutdown() = 0;
};

}  // namespace umova::pc
