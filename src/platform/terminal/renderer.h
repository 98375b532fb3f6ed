// Showing the PC's text screen on a terminal: what changed since the last frame, and nothing
// else.
//
// The renderer keeps a copy of what the terminal shows (cells, cursor, colours) and, given the
// screen's cells and cursor, emits the escape sequences and UTF-8 glyphs that bring the
// terminal up to date. It is pure: cells in, bytes out. It relies only on what every terminal
// of today does (CUP, EL, ED, SGR, DECSTBM, deferred wrap at the right margin), never on line
// feeds keeping the column, so the tty's output processing may stay as the user had it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/pc.h"
#include "platform/terminal/frame.h"

// The screen as the program sees it.
struct ScreenPicture {
  const std::uint8_t* cells;  // rows × columns cells of (character, attribute)
  int columns;
  int rows;
  int cursorRow;
  int cursorColumn;
};

// The attribute shown in the terminal's own colours.
inline constexpr std::uint8_t DefaultAttribute = 0x07;

class TerminalRenderer {
 public:
  // A new run on a terminal whose contents are unknown: `start` is the screen as the program
  // begins with it. Nothing is drawn until the program changes the screen; its first change
  // clears the terminal, so that what it shows from then on is the screen and nothing else.
  // `cursorKnown`: the terminal's cursor stands at the start picture's cursor.
  void Start(const ScreenPicture& start, bool utf8, bool cursorKnown);

  // The terminal's own size now (it may differ from the screen's: what does not fit is
  // clipped).
  void SetTerminalSize(int columns, int rows);

  // What the terminal shows is lost (a resize, a return from suspension): the next frame
  // clears it and draws the whole screen.
  void Redraw();

  // The program changed the screen, even if its cells look as before.
  void NoteChange() { changeNoted_ = true; }

  // Brings the terminal's cells and cursor up to date with `picture`.
  void Render(const ScreenPicture& picture, FrameBuffer& out);
  // Brings the cells up to date, leaving the cursor wherever drawing left it.
  void RenderCells(const ScreenPicture& picture, FrameBuffer& out);

  // The window (`top`..`bottom`, `left`..`right`, inclusive) of `before` is about to scroll up
  // by `lines` (0 or more than its height: blanked), the new lines blank in `attribute`. Draws
  // what is pending, then lets the terminal scroll where it can, so that the next frame sends
  // only the new lines.
  void Scroll(const ScreenPicture& before, int lines, std::uint8_t attribute, int top, int left,
              int bottom, int right, FrameBuffer& out);

  // Rings the terminal's bell, after what is pending is drawn.
  void Bell(const ScreenPicture& picture, FrameBuffer& out);

  // The terminal's colours back to its defaults (before handing it back).
  void ResetAttributes(FrameBuffer& out);

 private:
  void ClearTerminal(FrameBuffer& out);
  void RenderRow(const ScreenPicture& picture, int row, FrameBuffer& out);
  void EmitCell(std::uint8_t character, std::uint8_t attribute, FrameBuffer& out);
  void MoveTo(int row, int column, FrameBuffer& out);
  void SetAttribute(std::uint8_t attribute, FrameBuffer& out);
  void PlaceCursor(const ScreenPicture& picture, FrameBuffer& out);
  bool ScrollByTerminal(int lines, std::uint8_t attribute, int top, int bottom, FrameBuffer& out);
  void ShiftShadow(int lines, std::uint8_t attribute, int top, int bottom);
  void BlankShadowRows(int top, int bottom);
  bool ModelMatchesShadow(const ScreenPicture& picture) const;
  int VisibleRows() const;
  int VisibleColumns() const;
  std::uint8_t* ShadowRow(int row) { return shadow_ + static_cast<std::size_t>(row) * RowBytes; }

  static constexpr std::size_t RowBytes = std::size_t{MaxColumns} * 2;
  static constexpr int Unknown = -1;

  bool utf8_ = true;
  int columns_ = 0;  // of the screen
  int rows_ = 0;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;

  bool pristine_ = true;      // nothing drawn yet: the terminal shows what it showed before
  bool changeNoted_ = false;
  bool clearPending_ = false;

  // What the terminal shows: cells laid out as in video memory, rows of MaxColumns cells; a
  // row not known (after a scroll in colours a terminal may not fill, or before the first
  // frame) is drawn whole.
  std::uint8_t shadow_[RowBytes * MaxRows];
  bool rowKnown_[MaxRows];
  int cursorRow_ = Unknown;
  int cursorColumn_ = Unknown;  // Unknown also after the right margin, where wrapping waits
  int attribute_ = Unknown;
};
