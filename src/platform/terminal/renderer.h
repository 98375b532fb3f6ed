// Showing the PC's text screen on a terminal: what changed since the last frame, and nothing
// else.
//
// The renderer keeps a copy of what the terminal shows (cells, cursor, colours) and, given the
// screen's cells and cursor, emits the escape sequences and UTF-8 glyphs that bring the
// terminal up to date. It is pure: cells in, bytes out. It relies only on what every terminal
// of today does (CUP, CHA, NEL from the first column, EL, ED, IL, SGR, DECSTBM, deferred wrap
// at the right margin), and sends CR and LF only where the tty's output processing is off, so
// that no setting of it can move a row.
//
// A terminal smaller than the screen shows the part of it that follows the cursor: the
// cursor's row is always on the terminal, with as many rows above it as fit (and likewise the
// cursor's column, with as many columns to its left as fit), and the cursor shown is the
// PC's. The screen keeps its shape.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/pc.h"
#include "platform/terminal/frame.h"

namespace umova::terminal {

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
  // `backgroundErase`: the terminal fills what it erases or scrolls in with the current
  // background colour (otherwise with its default one).
  void Start(const ScreenPicture& start, bool utf8, bool cursorKnown, bool backgroundErase);

  // Whether the tty sends what is written to it unchanged (its output processing is off), so
  // that CR and LF may move the cursor; otherwise only escape sequences do.
  void SetRawOutput(bool raw) { rawOutput_ = raw; }

  // The terminal's own size now; when it changed, the next frame draws everything again.
  void SetTerminalSize(int columns, int rows);

  // What the terminal shows is lost (a return from suspension, a new video mode): the next
  // frame draws the whole screen again, over what is there, without clearing the terminal.
  void Redraw();

  // The terminal scrolled `lines` more of what it shows into its history (the shell's messages,
  // while the program was stopped) and lost the rest: the next frame draws the screen again,
  // leaving the rows it holds there out (the view starts below them), so that no row stands
  // twice in the terminal's scrollback. The screen scrolling up moves those rows out of the
  // history again without a byte, and the cursor going back to them brings them back.
  void TerminalScrolled(int lines);

  // The program changed the screen, even if its cells look as before.
  void NoteChange() { changeNoted_ = true; }

  // Brings the terminal's cells and cursor up to date with `picture`.
  void Render(const ScreenPicture& picture, FrameBuffer& out);

  // The window (`top`..`bottom`, `left`..`right`, inclusive) of `before` is about to scroll up
  // (ScrollUp) or down (ScrollDown) by `lines` (0 or more than its height: blanked), the new
  // lines blank in `attribute`. Draws what is pending, then lets the terminal move the rows
  // where it can, so that the next frame sends only the new lines.
  void ScrollUp(const ScreenPicture& before, int lines, std::uint8_t attribute, int top,
                int left, int bottom, int right, FrameBuffer& out);
  void ScrollDown(const ScreenPicture& before, int lines, std::uint8_t attribute, int top,
                  int left, int bottom, int right, FrameBuffer& out);

  // Rings the terminal's bell, after what is pending is drawn.
  void Bell(const ScreenPicture& picture, FrameBuffer& out);

  // The program ends with `picture` on the screen: the last frame, then the terminal's default
  // colours and usable modes, and the cursor at the start of a row, so that what comes after
  // the program (the shell's prompt) starts a line of its own.
  void Finish(const ScreenPicture& picture, FrameBuffer& out);

  // Whether the terminal's cursor, after what was emitted so far, stands in its first column,
  // or nothing has been drawn.
  bool CursorAtLineStart() const { return pristine_ || cursorColumn_ == 0; }
  // The terminal's row of its cursor after what was emitted so far (-1: not known), and its
  // number of rows.
  int CursorRowOnTerminal() const { return pristine_ ? -1 : cursorRow_; }
  int TerminalRows() const { return terminalRows_; }

 private:
  void RenderCells(const ScreenPicture& picture, FrameBuffer& out);
  void Scroll(const ScreenPicture& before, int lines, std::uint8_t attribute, int top, int left,
              int bottom, int right, bool up, FrameBuffer& out);
  void Reshape(const ScreenPicture& picture);
  void ClearTerminal(FrameBuffer& out);
  void FollowCursor(const ScreenPicture& picture, FrameBuffer& out);
  void ViewOf(const ScreenPicture& picture, int* top, int* left) const;
  void RenderRow(const ScreenPicture& picture, int row, FrameBuffer& out);
  void DrawChanged(const std::uint8_t* model, std::uint8_t* shadow, int end, int row, bool whole,
                   FrameBuffer& out);
  void EraseRowFrom(int row, int column, std::uint8_t attribute, FrameBuffer& out);
  void EraseBelowScreen(FrameBuffer& out);
  void EmitCell(std::uint8_t character, std::uint8_t attribute, FrameBuffer& out);
  void MoveTo(int row, int column, FrameBuffer& out);
  void SetAttribute(std::uint8_t attribute, FrameBuffer& out);
  void PlaceCursor(const ScreenPicture& picture, FrameBuffer& out);
  bool CanErase(std::uint8_t attribute) const;
  bool ShownPartOfWindow(int top, int left, int bottom, int right, int* shownTop,
                         int* shownBottom) const;
  bool AbsorbedByHistory(int lines, int top, int left, int bottom, int right);
  void EraseShownRows(int top, int bottom, std::uint8_t attribute, FrameBuffer& out);
  void MoveRows(int top, int bottom, int lines, bool up, std::uint8_t fill, FrameBuffer& out);
  void SetMargins(int top, int bottom, FrameBuffer& out);
  void ResetMargins(FrameBuffer& out);
  void ShiftShadow(int top, int bottom, int lines, bool up, std::uint8_t fill);
  void BlankShadowRow(int row, std::uint8_t attribute);
  bool ModelMatchesShadow(const ScreenPicture& picture) const;
  int ShownRows() const;
  int ShownColumns() const;
  std::uint8_t* ShadowRow(int row) { return shadow_ + static_cast<std::size_t>(row) * RowBytes; }

  static constexpr std::size_t RowBytes = std::size_t{pc::MaxColumns} * 2;
  static constexpr int Unknown = -1;

  bool utf8_ = true;
  bool backgroundErase_ = false;
  bool rawOutput_ = false;
  int columns_ = 0;  // of the screen
  int rows_ = 0;
  int terminalColumns_ = 0;
  int terminalRows_ = 0;

  bool pristine_ = true;      // nothing drawn yet: the terminal shows what it showed before
  bool changeNoted_ = false;
  bool redrawPending_ = false;
  bool belowScreenDirty_ = false;  // the terminal's rows below the screen's may hold anything

  // The screen's cell shown in the terminal's top-left corner.
  int viewTop_ = 0;
  int viewLeft_ = 0;
  // Rows of the screen, from its top, that the terminal holds in its history and does not show:
  // the view starts at them at the least.
  int rowsInHistory_ = 0;

  // What the terminal shows, row by row from its top (before the first frame: the start
  // picture, row by row from the screen's top); a row not known (after the terminal was lost)
  // is drawn whole, erasing whatever stood there.
  std::uint8_t shadow_[RowBytes * pc::MaxRows];
  bool rowKnown_[pc::MaxRows];
  int cursorRow_ = Unknown;     // on the terminal
  int cursorColumn_ = Unknown;  // Unknown also after the right margin, where wrapping waits
  int attribute_ = Unknown;
};

}  // namespace umova::terminal
