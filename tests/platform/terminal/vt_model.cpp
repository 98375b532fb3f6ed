/*
 * Turns a stream of terminal bytes into a grid of cells that tests can inspect. Feed cuts the
 * input into control characters, CSI sequences and UTF-8 glyphs; Csi and Sgr change the cursor,
 * region and colours, and Print stores a glyph with the colours then in force. What the model does
 * not know is added to faults_ as text instead of stopping the run. Input may be split at any
 * byte, because Feed keeps an unfinished tail in pending_ for the next call.
 */
#include "vt_model.h"

#include <algorithm>

VtModel::VtModel(int columns, int rows, bool crlf)
    : columns_(columns), rows_(rows), crlf_(crlf),
      cells_(static_cast<std::size_t>(columns * rows)), bottom_(rows - 1) {}

void VtModel::Resize(int columns, int rows) {
  // The copy has to finish before columns_ changes, since At() computes its index from the old
  // width while the new grid uses the new one.
  std::vector<VtCell> cells(static_cast<std::size_t>(columns * rows));
  for (int r = 0; r < std::min(rows, rows_); ++r) {
    for (int c = 0; c < std::min(columns, columns_); ++c) {
      cells[static_cast<std::size_t>(r * columns + c)] = At(r, c);
    }
  }
  cells_ = cells;
  columns_ = columns;
  rows_ = rows;
  // The old scroll region may not fit the new height, so the region becomes the whole screen
  // again.
  top_ = 0;
  bottom_ = rows - 1;
  row_ = std::min(row_, rows - 1);
  column_ = std::min(column_, columns - 1);
  wrapPending_ = false;
}

VtCell VtModel::BlankCell() const {
  VtCell cell;
  cell.background = background_;  // erasing fills in the current background
  return cell;
}

void VtModel::Feed(const std::string& bytes) {
  std::string input = pending_ + bytes;
  pending_.clear();
  std::size_t i = 0;
  while (i < input.size()) {
    auto b = static_cast<unsigned char>(input[i]);
    if (b == 0x1B) {
      // Each break in this loop leaves i at the start of the unfinished item, so the last line of
      // Feed saves it whole: "ESC [ 3" followed later by "1m" is parsed as one sequence.
      if (i + 1 >= input.size()) break;
      if (input[i + 1] != '[') {
        faults_ += "ESC " + std::string(1, input[i + 1]) + "; ";
        i += 2;
        continue;
      }
      std::size_t j = i + 2;
      // Bytes 0x20 to 0x3F are parameters and intermediates; the first byte outside that range is
      // taken as the final one.
      while (j < input.size() && static_cast<unsigned char>(input[j]) >= 0x20 &&
             static_cast<unsigned char>(input[j]) < 0x40) {
        ++j;
      }
      if (j >= input.size()) break;
      Csi(input.substr(i + 2, j - i - 2), input[j]);
      i = j + 1;
    } else if (b == '\r') {
      column_ = 0;
      wrapPending_ = false;
      ++i;
    } else if (b == '\n') {
      if (crlf_) column_ = 0;
      LineFeed();
      ++i;
    } else if (b == '\b') {
      if (column_ > 0) --column_;
      wrapPending_ = false;
      ++i;
    } else if (b == '\a') {
      ++bells_;
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      faults_ += "control " + std::to_string(b) + "; ";
      ++i;
    } else {
      // The lead byte tells the length of a UTF-8 character: 0xE2, for example, means three bytes
      // make one glyph and fill one cell.
      std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (i + length > input.size()) break;
      Print(input.substr(i, length));
      i += length;
    }
  }
  pending_ = input.substr(i);
}

void VtModel::Print(const std::string& glyph) {
  // The wrap is done by the next glyph, not by the one that fills the last column, so a full row
  // followed by CR LF moves down one row and not two.
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
  }
  VtCell& cell = cells_[Index(row_, column_)];
  cell.glyph = glyph;
  cell.foreground = foreground_;
  cell.background = background_;
  cell.blink = blink_;
  if (column_ == columns_ - 1) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

void VtModel::LineFeed() {
  wrapPending_ = false;
  if (row_ == bottom_) {
    ScrollRegionUp();
  } else if (row_ < rows_ - 1) {
    // A cursor below the region moves down to the last row and stays there without scrolling.
    ++row_;
  }
}

void VtModel::ScrollRegionUp() {
  for (int r = top_; r < bottom_; ++r) {
    for (int c = 0; c < columns_; ++c) cells_[Index(r, c)] = At(r + 1, c);
  }
  for (int c = 0; c < columns_; ++c) cells_[Index(bottom_, c)] = BlankCell();
}

void VtModel::Csi(const std::string& parameters, char final) {
  std::vector<int> values;
  if (!parameters.empty()) {
    // Each ';' opens a new number, so "12;5" gives {12, 5} and "5;" gives {5, 0}. An empty string
    // leaves the list empty.
    values.push_back(0);
    for (char ch : parameters) {
      if (ch == ';') {
        values.push_back(0);
      } else if (ch >= '0' && ch <= '9') {
        values.back() = values.back() * 10 + (ch - '0');
      } else {
        faults_ += "CSI " + parameters + final + "; ";
        return;
      }
    }
  }
  // A missing or zero parameter takes the fallback: "0;5H" goes to row_ 0, column_ 4.
  auto value = [&](std::size_t n, int fallback) {
    return n < values.size() && values[n] != 0 ? values[n] : fallback;
  };
  wrapPending_ = false;
  switch (final) {
    case 'H':
      row_ = std::clamp(value(0, 1) - 1, 0, rows_ - 1);
      column_ = std::clamp(value(1, 1) - 1, 0, columns_ - 1);
      return;
    case 'J':
      if (value(0, 0) != 2) break;
      for (VtCell& cell : cells_) cell = BlankCell();
      return;
    case 'K':
      if (value(0, 0) != 2) break;
      for (int c = 0; c < columns_; ++c) cells_[Index(row_, c)] = BlankCell();
      return;
    case 'r':
      top_ = std::clamp(value(0, 1) - 1, 0, rows_ - 1);
      bottom_ = std::clamp(value(1, rows_) - 1, 0, rows_ - 1);
      // A region needs at least two rows; "5;5r" gives 4 and 4 and therefore selects the full
      // screen.
      if (top_ >= bottom_) {
        top_ = 0;
        bottom_ = rows_ - 1;
      }
      row_ = column_ = 0;
      return;
    case 'm':
      Sgr(values);
      return;
    default:
      break;
  }
  faults_ += "CSI " + parameters + final + "; ";
}

void VtModel::Sgr(const std::vector<int>& values) {
  if (values.empty()) {
    foreground_ = background_ = -1;
    blink_ = false;
  }
  for (int v : values) {
    if (v == 0) {
      foreground_ = background_ = -1;
      blink_ = false;
    } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
      foreground_ = v;
    } else if (v >= 40 && v <= 47) {
      background_ = v;
    } else if (v == 5) {
      blink_ = true;
    } else {
      faults_ += "SGR " + std::to_string(v) + "; ";
    }
  }
}
