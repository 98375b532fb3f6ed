// The terminal renderer: diffs the screen against what the terminal shows.
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal/cp437.h"

namespace {

constexpr std::uint8_t Blank = 0x20;

// Unchanged cells between two changed ones that are cheaper to send again than to jump over
// with a cursor movement.
constexpr int MaxRewrittenGap = 4;

// The PC's colour numbers (blue = 1, red = 4) in the terminal's order (red = 1, blue = 4).
constexpr unsigned kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

const std::uint8_t* PictureRow(const ScreenPicture& picture, int row) {
  return picture.cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) * 2;
}

}  // namespace

void TerminalRenderer::Start(const ScreenPicture& start, bool utf8, bool cursorKnown) {
  utf8_ = utf8;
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
  clearPending_ = false;
  cursorRow_ = cursorKnown ? start.cursorRow : Unknown;
  cursorColumn_ = cursorKnown ? start.cursorColumn : Unknown;
  attribute_ = Unknown;
}

void TerminalRenderer::SetTerminalSize(int columns, int rows) {
  terminalColumns_ = std::max(columns, 1);
  terminalRows_ = std::max(rows, 1);
}

void TerminalRenderer::Redraw() {
  clearPending_ = true;
  cursorRow_ = cursorColumn_ = Unknown;
  attribute_ = Unknown;
}

int TerminalRenderer::VisibleRows() const { return std::min(rows_, terminalRows_); }
int TerminalRenderer::VisibleColumns() const { return std::min(columns_, terminalColumns_); }

void TerminalRenderer::Render(const ScreenPicture& picture, FrameBuffer& out) {
  RenderCells(picture, out);
  PlaceCursor(picture, out);
}

void TerminalRenderer::RenderCells(const ScreenPicture& picture, FrameBuffer& out) {
  if (picture.columns != columns_ || picture.rows != rows_) {
    // A new video mode: a new shape, nothing of the old picture stays.
    columns_ = std::clamp(picture.columns, 1, MaxColumns);
    rows_ = std::clamp(picture.rows, 1, MaxRows);
    clearPending_ = true;
  }
  if (clearPending_ || (pristine_ && (changeNoted_ || !ModelMatchesShadow(picture)))) {
    ClearTerminal(out);
  }
  changeNoted_ = false;
  if (pristine_) return;
  for (int row = 0; row < VisibleRows(); ++row) RenderRow(picture, row, out);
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
  // Default colours first: a terminal fills erased cells with the current background.
  SetAttribute(DefaultAttribute, out);
  out.Put("\x1b[H\x1b[2J");
  cursorRow_ = cursorColumn_ = 0;
  BlankShadowRows(0, rows_ - 1);
  pristine_ = false;
  clearPending_ = false;
}

void TerminalRenderer::BlankShadowRows(int top, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    std::uint8_t* cells = ShadowRow(row);
    for (int column = 0; column < MaxColumns; ++column) {
      cells[2 * column] = Blank;
      cells[2 * column + 1] = DefaultAttribute;
    }
    rowKnown_[row] = true;
  }
}

void TerminalRenderer::RenderRow(const ScreenPicture& picture, int row, FrameBuffer& out) {
  const std::uint8_t* model = PictureRow(picture, row);
  std::uint8_t* shadow = ShadowRow(row);
  const int width = VisibleColumns();
  const bool whole = !rowKnown_[row];
  if (!whole && std::memcmp(model, shadow, static_cast<std::size_t>(width) * 2) == 0) return;

  auto differs = [&](int column) {
    return whole || model[2 * column] != shadow[2 * column] ||
           model[2 * column + 1] != shadow[2 * column + 1];
  };
  int column = 0;
  while (column < width) {
    if (!differs(column)) {
      ++column;
      continue;
    }
    // A run of changed cells, taking in short gaps of unchanged ones.
    int end = column + 1;
    for (int probe = end; probe < width && probe - end <= MaxRewrittenGap; ++probe) {
      if (differs(probe)) end = probe + 1;
    }
    MoveTo(row, column, out);
    for (; column < end; ++column) {
      EmitCell(model[2 * column], model[2 * column + 1], out);
      shadow[2 * column] = model[2 * column];
      shadow[2 * column + 1] = model[2 * column + 1];
    }
  }
  rowKnown_[row] = true;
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
  if (row == cursorRow_ && column == 0) {
    out.Put('\r');
  } else if (row == cursorRow_ && cursorColumn_ != Unknown && column < cursorColumn_ &&
             cursorColumn_ - column <= 3) {
    for (int i = column; i < cursorColumn_; ++i) out.Put('\b');
  } else if (cursorRow_ != Unknown && row == cursorRow_ + 1 && column == 0) {
    // The row below is on the screen, so the line feed cannot scroll.
    out.Put("\r\n");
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
  int row = std::clamp(picture.cursorRow, 0, VisibleRows() - 1);
  int column = std::clamp(picture.cursorColumn, 0, VisibleColumns() - 1);
  MoveTo(row, column, out);
}

void TerminalRenderer::Scroll(const ScreenPicture& before, int lines, std::uint8_t attribute,
                              int top, int left, int bottom, int right, FrameBuffer& out) {
  RenderCells(before, out);
  if (pristine_) {
    changeNoted_ = true;  // the next frame clears the terminal and draws the screen
    return;
  }
  bottom = std::min(bottom, rows_ - 1);
  if (top > bottom || left != 0 || right < columns_ - 1) return;  // the next diff draws it
  const bool blanks = lines == 0 || lines > bottom - top;
  if (!blanks) {
    ScrollByTerminal(lines, attribute, top, bottom, out);
  } else if (attribute == DefaultAttribute && top == 0 && bottom == rows_ - 1) {
    ClearTerminal(out);
  } else if (attribute == DefaultAttribute) {
    SetAttribute(DefaultAttribute, out);  // erased cells take the current background
    for (int row = top; row <= std::min(bottom, VisibleRows() - 1); ++row) {
      MoveTo(row, 0, out);
      out.Put("\x1b[2K");
      BlankShadowRows(row, row);
    }
  }
  // Blanks in other colours are drawn by the next diff, cell by cell, since not every terminal
  // erases in the current colours.
}

bool TerminalRenderer::ScrollByTerminal(int lines, std::uint8_t attribute, int top, int bottom,
                                        FrameBuffer& out) {
  const int shownBottom = std::min(bottom, VisibleRows() - 1);
  if (top > shownBottom) return false;
  if (lines > shownBottom - top) {
    // Everything shown of the window scrolls away: the next diff draws it.
    for (int row = top; row <= shownBottom; ++row) rowKnown_[row] = false;
    return false;
  }
  SetAttribute(DefaultAttribute, out);
  const bool wholeTerminal = top == 0 && shownBottom == terminalRows_ - 1;
  if (!wholeTerminal) {
    out.Put("\x1b[");
    out.PutDecimal(static_cast<unsigned>(top + 1));
    out.Put(';');
    out.PutDecimal(static_cast<unsigned>(shownBottom + 1));
    out.Put('r');
    cursorRow_ = cursorColumn_ = Unknown;  // setting the region homes the cursor
  }
  if (cursorRow_ != shownBottom) MoveTo(shownBottom, 0, out);
  for (int i = 0; i < lines; ++i) out.Put('\n');
  // The tty may turn a line feed into CR LF: the column is not known.
  cursorColumn_ = Unknown;
  if (!wholeTerminal) {
    out.Put("\x1b[r");
    cursorRow_ = Unknown;
  }
  ShiftShadow(lines, attribute, top, shownBottom);
  if (shownBottom != bottom) {
    // Rows below the terminal's edge moved into sight: not drawn yet.
    for (int row = shownBottom - lines + 1; row <= shownBottom; ++row) rowKnown_[row] = false;
  }
  return true;
}

void TerminalRenderer::ShiftShadow(int lines, std::uint8_t attribute, int top, int bottom) {
  for (int row = top; row + lines <= bottom; ++row) {
    std::memcpy(ShadowRow(row), ShadowRow(row + lines), RowBytes);
    rowKnown_[row] = rowKnown_[row + lines];
  }
  const int firstNew = bottom - lines + 1;
  BlankShadowRows(firstNew, bottom);
  if (attribute != DefaultAttribute) {
    // The terminal filled them in its default colours; the diff paints them in `attribute`.
    for (int row = firstNew; row <= bottom; ++row) rowKnown_[row] = false;
  }
}

void TerminalRenderer::Bell(const ScreenPicture& picture, FrameBuffer& out) {
  RenderCells(picture, out);
  out.Put('\a');
}

void TerminalRenderer::ResetAttributes(FrameBuffer& out) {
  attribute_ = Unknown;
  SetAttribute(DefaultAttribute, out);
}
