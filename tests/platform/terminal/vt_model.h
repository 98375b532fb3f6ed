// A deliberately small model of a terminal, for checking what the renderer sends: a grid of
// glyphs in colours, a cursor with the deferred wrap at the right margin, a scroll region, and
// the few sequences the renderer may use (CUP, ED 2, EL 2, SGR, DECSTBM, CR, LF, BS, BEL).
// Anything else is recorded as a fault.
#pragma once

#include <string>
#include <vector>

struct VtCell {
  std::string glyph = " ";
  int foreground = -1;  // -1: the terminal's default; 30-37, 90-97 otherwise
  int background = -1;  // -1: the default; 40-47
  bool blink = false;
  bool operator==(const VtCell&) const = default;
};

class VtModel {
 public:
  // `crlf`: the tty turns a line feed into CR LF (output processing as most users have it).
  VtModel(int columns, int rows, bool crlf = true);

  void Feed(const std::string& bytes);
  // The terminal changes size: cells outside the new size are lost.
  void Resize(int columns, int rows);

  const VtCell& At(int row, int column) const { return cells_[Index(row, column)]; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int Bells() const { return bells_; }
  const std::string& Faults() const { return faults_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row * columns_ + column);
  }
  void Print(const std::string& glyph);
  void LineFeed();
  void ScrollRegionUp();
  void Csi(const std::string& parameters, char final);
  void Sgr(const std::vector<int>& values);
  VtCell BlankCell() const;

  int columns_, rows_;
  bool crlf_;
  std::vector<VtCell> cells_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  int top_ = 0, bottom_;
  int foreground_ = -1, background_ = -1;
  bool blink_ = false;
  int bells_ = 0;
  std::string faults_;
  std::string pending_;  // an unfinished sequence or character
};
