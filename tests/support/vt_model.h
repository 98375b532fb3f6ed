// A deliberately small model of a terminal, for checking what the program sends: a grid of
// glyphs in colours, a cursor with the deferred wrap at the right margin, and the sequences the
// renderer may use (CUP, CHA, ED 0 and 2, EL 0 and 2, IL, SGR, DECSTBM, NEL, DECSC, DECRC, the
// modes IRM, DECOM, DECAWM and DECTCEM, G0 as ASCII or line drawing, CR, LF, BS, BEL, SI). The
// modes and the margins act as a real terminal's do, so that a model left in a bad state by an
// earlier program shows what that state does to a picture. It keeps the keyboard's modes too
// (the keypad and cursor keys in application mode, bracketed paste, mouse and focus reports,
// modifyOtherKeys and the kitty protocol's stack of levels) and takes the start-up requests
// (cursor position, kitty flags, device attributes) without answering them. Anything else is
// recorded as a fault.
#pragma once

#include <string>
#include <vector>

namespace umova::terminal::test {

struct VtCell {
  std::string glyph = " ";
  int foreground = -1;  // -1: the terminal's default; 30-37, 90-97 otherwise
  int background = -1;  // -1: the default; 40-47
  bool blink = false;
  bool operator==(const VtCell&) const = default;
};

// How the model's tty and the terminal itself behave.
struct VtOptions {
  bool onlcr = true;            // the tty turns a line feed into CR LF (as most users have it)
  bool ocrnl = false;           // the tty turns a carriage return into a line feed
  bool backgroundErase = true;  // erased and scrolled-in cells take the current background
  // NEL moves down without going to the first column, as some emulators (pyte) have it, so
  // that nothing relies on its carriage return.
  bool nextLineFeedsOnly = true;
};

class VtModel {
 public:
  VtModel(int columns, int rows, VtOptions options = {});

  void Feed(const std::string& bytes);
  // The terminal changes size: cells outside the new size are lost.
  void Resize(int columns, int rows);

  const VtCell& At(int row, int column) const { return cells_[Index(row, column)]; }
  // The glyphs of `row`, trailing blanks dropped; the first `count` rows so.
  std::string RowText(int row) const;
  std::vector<std::string> Rows(int count) const;
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  // The modes a shell expects back: no margins, replacing, absolute positions, autowrap, ASCII,
  // and the keyboard's modes all off.
  bool ModesUsable() const {
    return top_ == 0 && bottom_ == rows_ - 1 && !insert_ && !origin_ && autowrap_ &&
           !lineDrawing_ && KeyboardModesOff();
  }
  bool KeyboardModesOff() const {
    return !keypadApplication_ && !cursorKeysApplication_ && !bracketedPaste_ && reportsOn_ == 0 &&
           otherKeys_ == 0 && kittyLevels_ == 0;
  }
  bool KeypadApplication() const { return keypadApplication_; }
  bool BracketedPaste() const { return bracketedPaste_; }
  int OtherKeys() const { return otherKeys_; }      // modifyOtherKeys' level
  int KittyLevels() const { return kittyLevels_; }  // levels pushed and not popped (or less)
  int ReportsOn() const { return reportsOn_; }      // mouse and focus report modes on
  // Sets what an earlier program may have left on: mouse and focus reports, say.
  void SetReportModes(int count) { reportsOn_ = count; }
  int Bells() const { return bells_; }
  // Rows scrolled off the top of the whole screen (into a real terminal's scrollback).
  int ScrolledOff() const { return scrolledOff_; }
  const std::string& Faults() const { return faults_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row * columns_ + column);
  }
  void Control(unsigned char byte);
  void Escape(char byte);
  void Print(const std::string& glyph);
  void LineFeed();
  void ScrollRegionUp();
  void InsertLines(int count);
  void Erase(int fromRow, int fromColumn, int toRow, int toColumn);
  void Csi(const std::string& parameters, char final);
  void SetMode(const std::string& parameters, bool on);
  bool KeyboardSequence(const std::string& parameters, char final);
  void Sgr(const std::vector<int>& values);
  VtCell BlankCell() const;

  int columns_, rows_;
  VtOptions options_;
  std::vector<VtCell> cells_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;
  int top_ = 0, bottom_;
  bool insert_ = false, origin_ = false, autowrap_ = true, cursorVisible_ = true;
  bool lineDrawing_ = false;
  bool keypadApplication_ = false, cursorKeysApplication_ = false, bracketedPaste_ = false;
  int reportsOn_ = 0;  // one bit for each mouse or focus report mode
  int otherKeys_ = 0;
  int kittyLevels_ = 0;
  int foreground_ = -1, background_ = -1;
  bool blink_ = false;
  struct Saved {
    int row = 0, column = 0, foreground = -1, background = -1;
    bool blink = false, origin = false;
  } saved_;
  int bells_ = 0;
  int scrolledOff_ = 0;
  std::string faults_;
  std::string pending_;  // an unfinished sequence or character
};

}  // namespace umova::terminal::test
