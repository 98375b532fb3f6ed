/*
 * Replays a program's output on a grid of cells, so that tests can read back the picture, the
 * cursor and the modes. Feed cuts the byte stream up, settles the character set itself and hands
 * the rest to Control, Escape, Csi or Print, which share one cursor, one pair of margins and one
 * deferred-wrap flag. Rows and columns count from 0 here and from 1 in the sequences; top_ and
 * bottom_ both lie inside the scroll region. Sequences the model does not know add text to
 * faults_, which nothing here clears.
 */
#include "support/vt_model.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace umova::terminal::test {

VtModel::VtModel(int columns, int rows, VtOptions options)
    : columns_(columns), rows_(rows), options_(options),
      cells_(static_cast<std::size_t>(columns * rows)), bottom_(rows - 1) {}

std::string VtModel::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += At(row, column).glyph;
  // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> VtModel::Rows(int count) const {
  std::vector<std::string> rows;
  for (int row = 0; row < count; ++row) rows.push_back(RowText(row));
  return rows;
}

// Keeps the top left part that fits both sizes. The copy has to come before columns_ changes,
// because At finds the old cells by the old width. The margins go back to the full screen and the
// cursor is pulled inside it.
void VtModel::Resize(int columns, int rows) {
  std::vector<VtCell> cells(static_cast<std::size_t>(columns * rows));
  for (int r = 0; r < std::min(rows, rows_); ++r) {
    for (int c = 0; c < std::min(columns, columns_); ++c) {
      cells[static_cast<std::size_t>(r * columns + c)] = At(r, c);
    }
  }
  cells_ = cells;
  columns_ = columns;
  rows_ = rows;
  top_ = 0;
  bottom_ = rows - 1;
  row_ = std::min(row_, rows - 1);
  column_ = std::min(column_, columns - 1);
  wrapPending_ = false;
}

// Only the background can carry over to a blank; its foreground and blink stay at the defaults.
VtCell VtModel::BlankCell() const {
  VtCell cell;
  if (options_.backgroundErase) cell.background = background_;
  return cell;
}

// Each break below leaves i at the start of the unfinished item, so all of it goes to pending_ and
// is read again from its first byte once more bytes come. Output may therefore be split anywhere
// between calls, even inside a character.
void VtModel::Feed(const std::string& bytes) {
  std::string input = pending_ + bytes;
  pending_.clear();
  std::size_t i = 0;
  while (i < input.size()) {
    auto b = static_cast<unsigned char>(input[i]);
    if (b == 0x1B) {
      if (i + 1 >= input.size()) break;
      if (input[i + 1] == '[') {
        std::size_t j = i + 2;
        // Bytes 20h to 3Fh belong to the parameters; the first byte outside that range is the
        // final one. For ESC [ 5 ; 1 2 H, Csi gets "5;12" and 'H'.
        while (j < input.size() && static_cast<unsigned char>(input[j]) >= 0x20 &&
               static_cast<unsigned char>(input[j]) < 0x40) {
          ++j;
        }
        if (j >= input.size()) break;
        Csi(input.substr(i + 2, j - i - 2), input[j]);
        i = j + 1;
      } else if (input[i + 1] == '(') {
        if (i + 2 >= input.size()) break;
        if (input[i + 2] == 'B' || input[i + 2] == '0') {
          lineDrawing_ = input[i + 2] == '0';
        } else {
          faults_ += "ESC ( " + std::string(1, input[i + 2]) + "; ";
        }
        i += 3;
      } else {
        Escape(input[i + 1]);
        i += 2;
      }
    } else if (b < 0x20 || b == 0x7F) {
      Control(b);
      ++i;
    } else {
      // The lead byte alone gives the length of a UTF-8 character: E2h is below F0h but not below
      // E0h, so three bytes make one glyph. The bytes after it are not checked.
      std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (i + length > input.size()) break;
      Print(input.substr(i, length));
      i += length;
    }
  }
  pending_ = input.substr(i);
}

void VtModel::Control(unsigned char byte) {
  switch (byte) {
    case '\r':
      if (options_.ocrnl) {
        // Called directly, not through the '\n' case, so onlcr does not apply and the column stays
        // where it is.
        LineFeed();  // the tty sends a bare line feed instead
      } else {
        column_ = 0;
        wrapPending_ = false;
      }
      return;
    case '\n':
      if (options_.onlcr) column_ = 0;
      LineFeed();
      return;
    case '\b':
      if (column_ > 0) --column_;
      wrapPending_ = false;
      return;
    case '\a':
      ++bells_;
      return;
    case 0x0F:  // SI: G0 in use, as it is already
      return;
    default:
      faults_ += "control " + std::to_string(byte) + "; ";
  }
}

void VtModel::Escape(char byte) {
  switch (byte) {
    case 'E':  // NEL
      if (!options_.nextLineFeedsOnly) column_ = 0;
      LineFeed();
      return;
    case '7':  // DECSC
      saved_ = Saved{row_, column_, foreground_, background_, blink_, origin_};
      return;
    case '=':  // DECKPAM
    case '>':  // DECKPNM
      keypadApplication_ = byte == '=';
      return;
    case '8':  // DECRC
      row_ = saved_.row;
      column_ = saved_.column;
      foreground_ = saved_.foreground;
      background_ = saved_.background;
      blink_ = saved_.blink;
      origin_ = saved_.origin;
      wrapPending_ = false;
      return;
    default:
      faults_ += "ESC " + std::string(1, byte) + "; ";
  }
}

void VtModel::Print(const std::string& glyph) {
  // A glyph in the last column leaves the cursor there and only sets the flag. The wrap happens
  // here, when another glyph follows, so a full bottom row does not scroll until then.
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
  }
  if (insert_) {
    // Goes from right to left so that each cell is copied before it is overwritten; the glyph in
    // the last column is lost.
    for (int c = columns_ - 1; c > column_; --c) cells_[Index(row_, c)] = At(row_, c - 1);
  }
  VtCell& cell = cells_[Index(row_, column_)];
  bool special = lineDrawing_ && glyph.size() == 1 && glyph[0] >= 0x5F && glyph[0] <= 0x7E;
  // The prefix keeps a line drawing "q" distinct from the letter q when a test compares cells or
  // row text.
  cell.glyph = special ? "line drawing " + glyph : glyph;
  cell.foreground = foreground_;
  cell.background = background_;
  cell.blink = blink_;
  if (column_ < columns_ - 1) {
    ++column_;
  } else if (autowrap_) {
    wrapPending_ = true;
  }
}

// Only the bottom margin scrolls. A cursor below the region moves down to the last row of the
// screen and then stays there.
void VtModel::LineFeed() {
  wrapPending_ = false;
  if (row_ == bottom_) {
    ScrollRegionUp();
  } else if (row_ < rows_ - 1) {
    ++row_;
  }
}

void VtModel::ScrollRegionUp() {
  if (top_ == 0) ++scrolledOff_;
  for (int r = top_; r < bottom_; ++r) {
    for (int c = 0; c < columns_; ++c) cells_[Index(r, c)] = At(r + 1, c);
  }
  for (int c = 0; c < columns_; ++c) cells_[Index(bottom_, c)] = BlankCell();
}

void VtModel::InsertLines(int count) {
  wrapPending_ = false;
  if (row_ < top_ || row_ > bottom_) return;
  // At most the rows from the cursor to the bottom margin can be inserted, which keeps r - count
  // below at row_ or later.
  count = std::min(count, bottom_ - row_ + 1);
  // Works upwards so that no row is overwritten before it is copied. With the cursor on row 1,
  // bottom_ 4 and count 2, row 4 takes row 2, row 3 takes row 1, and rows 1 and 2 are then
  // blanked.
  for (int r = bottom_; r >= row_ + count; --r) {
    for (int c = 0; c < columns_; ++c) cells_[Index(r, c)] = At(r - count, c);
  }
  for (int r = row_; r < row_ + count; ++r) {
    for (int c = 0; c < columns_; ++c) cells_[Index(r, c)] = BlankCell();
  }
  column_ = 0;
}

// Both ends are included, and the cells between them are taken in reading order, so a range over
// several rows covers the full width of those in the middle.
void VtModel::Erase(int fromRow, int fromColumn, int toRow, int toColumn) {
  for (std::size_t i = Index(fromRow, fromColumn); i <= Index(toRow, toColumn); ++i) {
    cells_[i] = BlankCell();
  }
}

void VtModel::Csi(const std::string& parameters, char final) {
  // Has to come first: the parser below would record the '>' and '<' of the keyboard's sequences
  // as faults.
  if (KeyboardSequence(parameters, final)) return;
  if (!parameters.empty() && parameters[0] == '?') {
    if (final == 'h' || final == 'l') {
      SetMode(parameters.substr(1), final == 'h');
    } else {
      faults_ += "CSI " + parameters + final + "; ";
    }
    return;
  }
  // An empty field counts as 0: ";3" gives 0 and 3. With no parameters at all the list stays
  // empty, which Sgr takes as a reset.
  std::vector<int> values;
  if (!parameters.empty()) {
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
  // A missing parameter and a 0 both give the fallback, so "H", "0;0H" and "1;1H" all go to the
  // top left corner when origin mode is off.
  auto value = [&](std::size_t n, int fallback) {
    return n < values.size() && values[n] != 0 ? values[n] : fallback;
  };
  wrapPending_ = false;
  switch (final) {
    case 'H':
      if (origin_) {
        row_ = std::clamp(top_ + value(0, 1) - 1, top_, bottom_);
      } else {
        row_ = std::clamp(value(0, 1) - 1, 0, rows_ - 1);
      }
      column_ = std::clamp(value(1, 1) - 1, 0, columns_ - 1);
      return;
    case 'G':
      column_ = std::clamp(value(0, 1) - 1, 0, columns_ - 1);
      return;
    case 'J':
      if (value(0, 0) == 0) {
        Erase(row_, column_, rows_ - 1, columns_ - 1);
        return;
      }
      // Leaves the switch and ends in the fault at the bottom, as the other breaks do.
      if (value(0, 0) != 2) break;
      Erase(0, 0, rows_ - 1, columns_ - 1);
      return;
    case 'K':
      if (value(0, 0) == 0) {
        Erase(row_, column_, row_, columns_ - 1);
        return;
      }
      if (value(0, 0) != 2) break;
      Erase(row_, 0, row_, columns_ - 1);
      return;
    case 'L':
      InsertLines(value(0, 1));
      return;
    case 'r':
      top_ = std::clamp(value(0, 1) - 1, 0, rows_ - 1);
      bottom_ = std::clamp(value(1, rows_) - 1, 0, rows_ - 1);
      // A region needs at least two rows: "5;3" or "4;4" gives the full screen instead.
      if (top_ >= bottom_) {
        top_ = 0;
        bottom_ = rows_ - 1;
      }
      row_ = origin_ ? top_ : 0;
      column_ = 0;
      return;
    case 'm':
      Sgr(values);
      return;
    case 'h':
    case 'l':
      if (parameters != "4") break;
      insert_ = final == 'h';
      return;
    default:
      break;
  }
  faults_ += "CSI " + parameters + final + "; ";
}

// The keyboard's sequences and the start-up requests; false for any other.
bool VtModel::KeyboardSequence(const std::string& parameters, char final) {
  if ((parameters == "6" && final == 'n') || (parameters == "?" && final == 'u') ||
      (parameters.empty() && final == 'c')) {
    return true;  // requests: a real terminal answers them
  }
  if (final == 'm' && (parameters == ">4" || parameters.rfind(">4;", 0) == 0)) {
    // Skips the three characters ">4;", so ">4;2" sets level 2, while ">4" alone goes back to 0.
    otherKeys_ = parameters == ">4" ? 0 : std::atoi(parameters.c_str() + 3);
    return true;
  }
  if (final == 'u' && parameters.rfind(">", 0) == 0) {
    // Only the depth of the stack is kept, not the flags that were pushed.
    ++kittyLevels_;
    return true;
  }
  if (final == 'u' && parameters.rfind("<", 0) == 0) {
    const int levels = parameters.size() > 1 ? std::atoi(parameters.c_str() + 1) : 1;
    kittyLevels_ -= levels;  // below 0: popped more than pushed, the shell's own levels too
    return true;
  }
  return false;
}

void VtModel::SetMode(const std::string& parameters, bool on) {
  static const char* const kReports[] = {"9",    "1000", "1001", "1002", "1003",
                                         "1004", "1005", "1006", "1015", "1016"};
  // The whole parameter string is compared, so each mode needs a sequence of its own. The index in
  // the table is the bit in reportsOn_: "1000" is bit 1, value 2.
  for (int i = 0; i < static_cast<int>(std::size(kReports)); ++i) {
    if (parameters != kReports[i]) continue;
    reportsOn_ = on ? reportsOn_ | 1 << i : reportsOn_ & ~(1 << i);
    return;
  }
  if (parameters == "1") {
    cursorKeysApplication_ = on;
  } else if (parameters == "2004") {
    bracketedPaste_ = on;
  } else if (parameters == "6") {
    origin_ = on;
    row_ = on ? top_ : 0;  // setting or resetting origin mode homes the cursor
    column_ = 0;
  } else if (parameters == "7") {
    autowrap_ = on;
  } else if (parameters == "25") {
    cursorVisible_ = on;
  } else {
    faults_ += "CSI ?" + parameters + (on ? "h" : "l") + "; ";
  }
  wrapPending_ = false;
}

void VtModel::Sgr(const std::vector<int>& values) {
  if (values.empty()) {
    foreground_ = background_ = -1;
    blink_ = false;
  }
  // Values apply in order, so "0;5;31" first clears the colours and blink, then leaves blinking
  // red on the default background.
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

}  // namespace umova::terminal::test
