// The terminal renderer: diffs the screen against what the terminal shows.
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_modes.h"

namespace umova::terminal {

using pc::MaxColumns;
using pc::MaxRows;

namespace {

constexpr std::uint8_t Blank = 0x20;

// Unchanged cells between two changed ones that are cheaper to send again than to jump over
// with a cursor movement.
constexpr int MaxRewrittenGap = 4;
// Changed blanks at the end of a row from which one erase (3 bytes, and maybe a colour) is
// cheaper than sending them.
constexpr int MinErasedBlanks = 4;

// The PC's colour numbers (blue = 1, red = 4) in the terminal's order (red = 1, blue = 4).
constexpr unsigned kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

const std::uint8_t* PictureRow(const ScreenPicture& picture, int row) {
  return picture.cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) * 2;
}

// Code 00h shows as a blank too.
bool IsBlank(std::uint8_t character) { return character == Blank || character == 0x00; }

}  // namespace

void TerminalRenderer::Start(const ScreenPicture& start, bool utf8, bool cursorKnown,
                             bool backgroundErase) {
  utf8_ = utf8;
  backgroundErase_ = backgroundErase;
  columns_ = std::clamp(start.columns, 1, MaxColumns);
  rows_ = std::clamp(start.rows, 1, MaxRows);
  terminalColumns_ = columns_;
  terminalRows_ = rows_;
  for (int row = 0; row < rows_; ++row) {
    std::memcpy(ShadowRow(row), PictureRow(start, row), static_cast<std::size_t>(columns_) * 2);
    rowKnown_[row] = true;
  }
  pristine_ = true;
  changeNoted_ = false;
  redrawPending_ = false;
  belowScreenDirty_ = false;
  viewTop_ = viewLeft_ = 0;
  rowsInHistory_ = 0;
  cursorRow_ = cursorKnown ? start.cursorRow : Unknown;
  cursorColumn_ = cursorKnown ? start.cursorColumn : Unknown;
  attribute_ = Unknown;
}

void TerminalRenderer::SetTerminalSize(int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  if (columns == terminalColumns_ && rows == terminalRows_) return;
  terminalColumns_ = columns;
  terminalRows_ = rows;
  Redraw();
}

void TerminalRenderer::Redraw() {
  redrawPending_ = true;
  cursorRow_ = cursorColumn_ = Unknown;
  attribute_ = Unknown;
}

void TerminalRenderer::TerminalScrolled(int lines) {
  if (lines <= 0) return;
  // The view's top row and those below it that scrolled off are in the history now.
  rowsInHistory_ = std::min(viewTop_ + lines, rows_ - 1);
  Redraw();
}

int TerminalRenderer::ShownRows() const { return std::min(rows_ - viewTop_, terminalRows_); }
int TerminalRenderer::ShownColumns() const { return std::min(columns_, terminalColumns_); }

void TerminalRenderer::Render(const ScreenPicture& picture, FrameBuffer& out) {
  RenderCells(picture, out);
  if (!pristine_) PlaceCursor(picture, out);
}

void TerminalRenderer::Reshape(const ScreenPicture& picture) {
  // A new video mode: a new shape, nothing of the old picture stays.
  columns_ = std::clamp(picture.columns, 1, MaxColumns);
  rows_ = std::clamp(picture.rows, 1, MaxRows);
  rowsInHistory_ = 0;
  redrawPending_ = true;
  changeNoted_ = true;
}

void TerminalRenderer::RenderCells(const ScreenPicture& picture, FrameBuffer& out) {
  if (picture.columns != columns_ || picture.rows != rows_) Reshape(picture);
  if (pristine_) {
    if (!changeNoted_ && ModelMatchesShadow(picture)) return;
    ClearTerminal(out);
    ViewOf(picture, &viewTop_, &viewLeft_);
  } else if (redrawPending_) {
    // Drawn again over whatever the terminal shows: a clear would push the whole screen into
    // the terminal's scrollback at every redraw.
    out.Put(kDrawingModes);
    cursorRow_ = cursorColumn_ = Unknown;
    std::fill(std::begin(rowKnown_), std::end(rowKnown_), false);
    belowScreenDirty_ = true;
    redrawPending_ = false;
    ViewOf(picture, &viewTop_, &viewLeft_);
  } else {
    FollowCursor(picture, out);
  }
  changeNoted_ = false;
  for (int row = 0; row < ShownRows(); ++row) RenderRow(picture, row, out);
  if (belowScreenDirty_) EraseBelowScreen(out);
}

bool TerminalRenderer::ModelMatchesShadow(const ScreenPicture& picture) const {
  for (int row = 0; row < rows_; ++row) {
    const std::uint8_t* shadow = shadow_ + static_cast<std::size_t>(row) * RowBytes;
    if (std::memcmp(shadow, PictureRow(picture, row), static_cast<std::size_t>(columns_) * 2) != 0) {
      return false;
    }
  }
  return true;
}

void TerminalRenderer::ClearTerminal(FrameBuffer& out) {
  out.Put(kDrawingModes);
  // Default colours first: a terminal fills erased cells with the current background.
  SetAttribute(DefaultAttribute, out);
  out.Put("\x1b[H\x1b[2J");
  cursorRow_ = cursorColumn_ = 0;
  for (int row = 0; row < MaxRows; ++row) BlankShadowRow(row, DefaultAttribute);
  pristine_ = false;
  redrawPending_ = false;
  belowScreenDirty_ = false;
}

void TerminalRenderer::BlankShadowRow(int row, std::uint8_t attribute) {
  std::uint8_t* cells = ShadowRow(row);
  for (int column = 0; column < MaxColumns; ++column) {
    cells[2 * column] = Blank;
    cells[2 * column + 1] = attribute;
  }
  rowKnown_[row] = true;
}

void TerminalRenderer::ViewOf(const ScreenPicture& picture, int* top, int* left) const {
  const int row = std::clamp(picture.cursorRow, 0, rows_ - 1);
  const int column = std::clamp(picture.cursorColumn, 0, columns_ - 1);
  // The rows the terminal holds in its history stay there, unless the cursor goes back to them.
  *top = std::max({0, row - (terminalRows_ - 1), std::min(rowsInHistory_, row)});
  *left = std::max(0, column - (terminalColumns_ - 1));
}

void TerminalRenderer::FollowCursor(const ScreenPicture& picture, FrameBuffer& out) {
  int top = 0, left = 0;
  ViewOf(picture, &top, &left);
  rowsInHistory_ = std::min(rowsInHistory_, top);
  const int lines = top - viewTop_;
  if (left == viewLeft_ && lines > 0 && lines < ShownRows() && ShownRows() == terminalRows_) {
    // The cursor went down past the terminal's bottom: the terminal scrolls, so that only the
    // rows that came into view are sent, and those that left it stay in its scrollback.
    MoveRows(0, terminalRows_ - 1, lines, true, DefaultAttribute, out);
  }
  // Any other move of the view is drawn by the diff.
  viewTop_ = top;
  viewLeft_ = left;
}

void TerminalRenderer::RenderRow(const ScreenPicture& picture, int row, FrameBuffer& out) {
  const std::uint8_t* model = PictureRow(picture, viewTop_ + row) + viewLeft_ * 2;
  std::uint8_t* shadow = ShadowRow(row);
  const int width = ShownColumns();
  const bool whole = !rowKnown_[row];
  if (!whole && std::memcmp(model, shadow, static_cast<std::size_t>(width) * 2) == 0) return;

  // The blanks in one attribute that end the row: one erase shows them, where it can.
  const std::uint8_t tailAttribute = model[2 * width - 1];
  int tail = width;
  while (tail > 0 && IsBlank(model[2 * (tail - 1)]) && model[2 * tail - 1] == tailAttribute) --tail;
  int eraseFrom = width;
  if (tail < width && CanErase(tailAttribute)) {
    int changed = 0;
    for (int column = tail; column < width; ++column) {
      changed += std::memcmp(model + 2 * column, shadow + 2 * column, 2) != 0;
    }
    if (whole || changed >= MinErasedBlanks) eraseFrom = tail;
  }
  DrawChanged(model, shadow, eraseFrom, row, whole, out);
  if (eraseFrom < width) {
    EraseRowFrom(row, eraseFrom, tailAttribute, out);
    std::memcpy(shadow + 2 * eraseFrom, model + 2 * eraseFrom,
                static_cast<std::size_t>(width - eraseFrom) * 2);
  }
  const bool erasedBeyond = eraseFrom < width && tailAttribute == DefaultAttribute;
  if (whole && terminalColumns_ > width && !erasedBeyond) {
    EraseRowFrom(row, width, DefaultAttribute, out);  // what stands right of the screen
  }
  rowKnown_[row] = true;
}

void TerminalRenderer::DrawChanged(const std::uint8_t* model, std::uint8_t* shadow, int end,
                                   int row, bool whole, FrameBuffer& out) {
  auto differs = [&](int column) {
    return whole || model[2 * column] != shadow[2 * column] ||
           model[2 * column + 1] != shadow[2 * column + 1];
  };
  int column = 0;
  while (column < end) {
    if (!differs(column)) {
      ++column;
      continue;
    }
    // A run of changed cells, taking in short gaps of unchanged ones.
    int runEnd = column + 1;
    for (int probe = runEnd; probe < end && probe - runEnd <= MaxRewrittenGap; ++probe) {
      if (differs(probe)) runEnd = probe + 1;
    }
    MoveTo(row, column, out);
    for (; column < runEnd; ++column) {
      EmitCell(model[2 * column], model[2 * column + 1], out);
      shadow[2 * column] = model[2 * column];
      shadow[2 * column + 1] = model[2 * column + 1];
    }
  }
}

void TerminalRenderer::EraseRowFrom(int row, int column, std::uint8_t attribute, FrameBuffer& out) {
  MoveTo(row, column, out);
  SetAttribute(attribute, out);
  out.Put("\x1b[K");
}

void TerminalRenderer::EraseBelowScreen(FrameBuffer& out) {
  belowScreenDirty_ = false;
  if (terminalRows_ <= ShownRows()) return;
  MoveTo(ShownRows(), 0, out);
  SetAttribute(DefaultAttribute, out);
  out.Put("\x1b[J");
}

bool TerminalRenderer::CanErase(std::uint8_t attribute) const {
  // Erasing reaches the terminal's right edge: in a colour, only where the screen does too.
  return attribute == DefaultAttribute ||
         (backgroundErase_ && terminalColumns_ == ShownColumns());
}

void TerminalRenderer::EmitCell(std::uint8_t character, std::uint8_t attribute, FrameBuffer& out) {
  SetAttribute(attribute, out);
  if (utf8_) {
    const Utf8Glyph& glyph = Cp437Utf8(character);
    out.Put(glyph.bytes, glyph.length);
  } else if (character >= 0x20 && character < 0x7F) {
    out.Put(static_cast<char>(character));
  } else {
    out.Put(character == 0x00 ? ' ' : '?');
  }
  if (++cursorColumn_ >= terminalColumns_) {
    // At the right margin the terminal waits to wrap; only a full position is certain now.
    cursorRow_ = cursorColumn_ = Unknown;
  }
}

void TerminalRenderer::MoveTo(int row, int column, FrameBuffer& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (row == cursorRow_ && cursorColumn_ != Unknown && column < cursorColumn_ &&
      cursorColumn_ - column <= 3) {
    for (int i = column; i < cursorColumn_; ++i) out.Put('\b');
  } else if (row == cursorRow_ && cursorColumn_ != Unknown) {
    out.Put("\x1b[");
    if (column != 0) out.PutDecimal(static_cast<unsigned>(column + 1));
    out.Put('G');
  } else if (rawOutput_ && cursorRow_ != Unknown && row == cursorRow_ + 1 && column == 0) {
    // The row below is on the terminal, so this cannot scroll; the bytes are the bytes.
    out.Put(kRawNextLine);
  } else {
    out.Put("\x1b[");
    if (row != 0 || column != 0) out.PutDecimal(static_cast<unsigned>(row + 1));
    if (column != 0) {
      out.Put(';');
      out.PutDecimal(static_cast<unsigned>(column + 1));
    }
    out.Put('H');
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::SetAttribute(std::uint8_t attribute, FrameBuffer& out) {
  if (attribute_ == attribute) return;
  attribute_ = attribute;
  if (attribute == DefaultAttribute) {
    out.Put("\x1b[0m");
    return;
  }
  unsigned foreground = kAnsiColour[attribute & 0x07];
  unsigned background = kAnsiColour[(attribute >> 4) & 0x07];
  out.Put("\x1b[0;");
  out.PutDecimal(((attribute & 0x08) != 0 ? 90 : 30) + foreground);
  out.Put(';');
  out.PutDecimal(40 + background);
  if ((attribute & 0x80) != 0) out.Put(";5");
  out.Put('m');
}

void TerminalRenderer::PlaceCursor(const ScreenPicture& picture, FrameBuffer& out) {
  const int row = std::clamp(picture.cursorRow, 0, rows_ - 1) - viewTop_;
  const int column = std::clamp(picture.cursorColumn, 0, columns_ - 1) - viewLeft_;
  MoveTo(row, column, out);
}

bool TerminalRenderer::ShownPartOfWindow(int top, int left, int bottom, int right,
                                         int* shownTop, int* shownBottom) const {
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, columns_ - 1);
  if (top > bottom || left > right) return false;
  // The terminal moves whole rows: the window must hold every column of them that it shows.
  if (left > viewLeft_ || right < viewLeft_ + ShownColumns() - 1) return false;
  *shownTop = std::max(top, viewTop_) - viewTop_;
  *shownBottom = std::min(bottom, viewTop_ + ShownRows() - 1) - viewTop_;
  return *shownTop <= *shownBottom;
}

void TerminalRenderer::ScrollUp(const ScreenPicture& before, int lines, std::uint8_t attribute,
                                int top, int left, int bottom, int right, FrameBuffer& out) {
  Scroll(before, lines, attribute, top, left, bottom, right, true, out);
}

void TerminalRenderer::ScrollDown(const ScreenPicture& before, int lines, std::uint8_t attribute,
                                  int top, int left, int bottom, int right, FrameBuffer& out) {
  Scroll(before, lines, attribute, top, left, bottom, right, false, out);
}

void TerminalRenderer::Scroll(const ScreenPicture& before, int lines, std::uint8_t attribute,
                              int top, int left, int bottom, int right, bool up,
                              FrameBuffer& out) {
  RenderCells(before, out);
  if (pristine_) {
    changeNoted_ = true;  // the next frame clears the terminal and draws the screen
    return;
  }
  if (up && AbsorbedByHistory(lines, top, left, bottom, right)) return;
  int shownTop = 0, shownBottom = 0;
  if (!ShownPartOfWindow(top, left, bottom, right, &shownTop, &shownBottom)) return;
  bottom = std::min(bottom, rows_ - 1);
  if (lines == 0 || lines > bottom - top) {
    EraseShownRows(shownTop, shownBottom, attribute, out);
    return;
  }
  if (lines > shownBottom - shownTop) return;  // every row shown is new: the diff draws them
  // The rows that come in are the window's new blank lines when its edge they come in at is
  // shown, and rows from beyond the terminal's edge, for the diff to draw, when it is not.
  const bool blanksShown = up ? bottom < viewTop_ + ShownRows() : top >= viewTop_;
  MoveRows(shownTop, shownBottom, lines, up,
           blanksShown && CanErase(attribute) ? attribute : DefaultAttribute, out);
}

bool TerminalRenderer::AbsorbedByHistory(int lines, int top, int left, int bottom, int right) {
  if (rowsInHistory_ == 0) return false;
  const bool wholeScreen = top == 0 && left == 0 && bottom >= rows_ - 1 && right >= columns_ - 1;
  if (!wholeScreen || lines == 0 || lines > rowsInHistory_ || lines > viewTop_) {
    rowsInHistory_ = 0;
    return false;
  }
  // The screen moves up by as many rows as the terminal showed of it too few: each row stays
  // where the terminal shows it, the new blank lines fall on its rows below the screen.
  rowsInHistory_ -= lines;
  viewTop_ -= lines;
  return true;
}

void TerminalRenderer::EraseShownRows(int top, int bottom, std::uint8_t attribute,
                                      FrameBuffer& out) {
  if (!CanErase(attribute)) return;  // the next diff paints the blanks
  SetAttribute(attribute, out);
  if (top == 0 && bottom == terminalRows_ - 1) {
    out.Put("\x1b[2J");  // the program cleared all that the terminal shows
  } else {
    for (int row = top; row <= bottom; ++row) {
      MoveTo(row, 0, out);
      out.Put("\x1b[2K");
    }
  }
  for (int row = top; row <= bottom; ++row) BlankShadowRow(row, attribute);
}

void TerminalRenderer::MoveRows(int top, int bottom, int lines, bool up, std::uint8_t fill,
                                FrameBuffer& out) {
  SetAttribute(fill, out);  // the terminal fills the new rows with its background
  if (up) {
    // Line feeds at the bottom: where the rows are the whole terminal, what scrolls off its top
    // goes into its scrollback.
    const bool margins = top != 0 || bottom != terminalRows_ - 1;
    if (margins) SetMargins(top, bottom, out);
    if (rawOutput_) {
      // CR once, then a line feed for each line: the bytes are the bytes.
      if (cursorRow_ != bottom) MoveTo(bottom, 0, out);
      if (cursorColumn_ != 0) out.Put('\r');
      for (int i = 0; i < lines; ++i) out.Put('\n');
    } else {
      // NEL from the first column, where every terminal leaves the cursor in it.
      MoveTo(bottom, 0, out);
      for (int i = 0; i < lines; ++i) out.Put(kNextLine);
    }
    cursorRow_ = bottom;
    cursorColumn_ = 0;
    if (margins) ResetMargins(out);
  } else {
    // Lines inserted at the top push the rows down to the bottom margin.
    const bool margins = bottom != terminalRows_ - 1;
    if (margins) SetMargins(top, bottom, out);
    MoveTo(top, 0, out);
    out.Put("\x1b[");
    if (lines != 1) out.PutDecimal(static_cast<unsigned>(lines));
    out.Put('L');
    cursorRow_ = top;
    cursorColumn_ = 0;
    if (margins) ResetMargins(out);
  }
  ShiftShadow(top, bottom, lines, up, fill);
}

void TerminalRenderer::SetMargins(int top, int bottom, FrameBuffer& out) {
  out.Put("\x1b[");
  out.PutDecimal(static_cast<unsigned>(top + 1));
  out.Put(';');
  out.PutDecimal(static_cast<unsigned>(bottom + 1));
  out.Put('r');
  cursorRow_ = cursorColumn_ = Unknown;  // setting the margins homes the cursor
}

void TerminalRenderer::ResetMargins(FrameBuffer& out) {
  out.Put("\x1b[r");
  cursorRow_ = cursorColumn_ = Unknown;
}

void TerminalRenderer::ShiftShadow(int top, int bottom, int lines, bool up, std::uint8_t fill) {
  if (up) {
    for (int row = top; row + lines <= bottom; ++row) {
      std::memcpy(ShadowRow(row), ShadowRow(row + lines), RowBytes);
      rowKnown_[row] = rowKnown_[row + lines];
    }
    for (int row = bottom - lines + 1; row <= bottom; ++row) BlankShadowRow(row, fill);
  } else {
    for (int row = bottom; row - lines >= top; --row) {
      std::memcpy(ShadowRow(row), ShadowRow(row - lines), RowBytes);
      rowKnown_[row] = rowKnown_[row - lines];
    }
    for (int row = top; row < top + lines; ++row) BlankShadowRow(row, fill);
  }
}

void TerminalRenderer::Bell(const ScreenPicture& picture, FrameBuffer& out) {
  RenderCells(picture, out);
  out.Put('\a');
}

void TerminalRenderer::Finish(const ScreenPicture& picture, FrameBuffer& out) {
  Render(picture, out);
  out.Put(kUsableModes);
  attribute_ = DefaultAttribute;
  if (CursorAtLineStart()) return;
  // The program did not end its line (a signal ended it, say): the shell's prompt starts one.
  out.Put(rawOutput_ ? kRawNextLine : kColumnOneNextLine);
  cursorRow_ = Unknown;
  cursorColumn_ = 0;
}

}  // namespace umova::terminal
