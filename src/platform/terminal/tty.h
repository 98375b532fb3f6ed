// The terminal's own settings: raw mode for the keyboard, the keyboard's modes, its size, its
// character set, and giving it back exactly as it was found.
//
// The settings saved before raw mode and the keyboard's modes are static state of this module;
// the restore that signal handlers run reads only them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/terminal/terminal_modes.h"

namespace umova::terminal {

// Whether the locale's characters are UTF-8, judged by the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty (none: the C locale, plain ASCII).
bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// The terminal's size, when it tells it (false, or a zero size, when not).
bool TerminalSize(int fd, int* columns, int* rows);

// Whether two descriptors are the same terminal.
bool SameTerminal(int fd1, int fd2);

// Whether the terminal at `fd` sends the bytes written to it unchanged (its output processing
// is off), and whether its output processing turns CR into LF (ocrnl). Both false for a
// descriptor that is no terminal.
bool OutputProcessingOff(int fd);
bool OutputTurnsCrIntoLf(int fd);

// Saves the settings of the keyboard's terminal `keyboardFd` (-1: the keyboard is not a
// terminal) and remembers `screenFd` (-1: the screen is not one) for what the restore writes
// there; `screenMovesCursor`: the screen's terminal takes escape sequences (otherwise it is
// shown the plain transcript of the console's bytes). False when the settings cannot be read.
bool SaveTerminalSettings(int keyboardFd, int screenFd, bool screenMovesCursor);

// Raw mode on the keyboard's terminal: no echo, no line editing, no signals from keys, no flow
// control, bytes as they come. Where the screen is the same terminal, its output processing
// is off too, so that the bytes sent are the bytes shown; where the screen is elsewhere (a
// pipe to another program that writes to this terminal, say), output stays as it was.
// Typed-ahead input is kept, and read as it was typed: the settings in force until now may
// have turned each Enter into LF (icrnl), and those bytes are given back by TypedAsIs.
void EnterRawMode();
// Raw mode again after a stop (whose emergency restore gave the terminal back) and the
// keyboard's modes sent again, when it was entered and not given back since.
void ResumeRawMode();

// Turns the bytes read from the keyboard's terminal back into what was typed, block by block
// in the order read: of the bytes that were waiting when raw mode began, each LF that the
// settings then in force made of an Enter is CR again. Main flow only.
void TypedAsIs(std::uint8_t* bytes, std::size_t count);

// The byte the saved settings name as the interrupt key, or -1 when they name none.
int SavedInterruptByte();

// The keyboard's modes while the program runs, on the screen's terminal (the keyboard's own):
// mouse and focus reports off, the keypad in application mode (`keypadOn`, given back by
// `keypadOff`: the terminal's own strings, each at most MaxKeypadString bytes) and bracketed
// paste. Sets them at once; main flow, once raw mode is entered.
void SetKeyboardModes(const char* keypadOn, const char* keypadOff);
// Then the keys reported whole, once the terminal has said how: by the kitty keyboard protocol
// where `kittyKeys`, by xterm's modifyOtherKeys otherwise (which a terminal that does not know
// it ignores).
void ReportKeysWhole(bool kittyKeys);

// Gives the terminal back for good (the end of the run), as RestoreTerminal does but from the
// main flow: its writes wait for a terminal that takes nothing, as the program's output does
// (telling the signal handlers so), and raw mode is not resumed after it.
void RestoreTerminalSettings();

// Whether the screen's cursor stands somewhere other than the start of a row, as the screen
// front end last left it (main flow; read by RestoreTerminal).
void NoteCursorMidLine(bool midLine);

// Where the terminal's cursor stands (its row from 0, -1 when not known) among its `rows`, as
// the screen front end last left it (main flow; read by RestoreTerminalForStop).
void NoteCursorRow(int row, int rows);

// Gives the terminal back: the keyboard's modes, the default colours and usable modes
// (platform/terminal/terminal_modes.h), the cursor moved to the start of the next row when it
// stood in the middle of one (so that the shell's prompt starts a line of its own), then the
// saved settings. Signal-safe (writes of fixed strings and tcsetattr), so that it can stand as
// the emergency restore of platform/host/signals.h; its writes never block, and where the
// terminal takes nothing for half a second (its output suspended by XOFF, a terminal that
// reads nothing) the rest is not written, while the settings go back all the same. Does
// nothing before SaveTerminalSettings.
void RestoreTerminal();

// The same before the process stops: then, where the cursor's row has fewer rows below it than
// a shell's messages about a stopped job take, the terminal is scrolled up by the rows lacking,
// so that the messages do not scroll it by a number nobody knows. Signal-safe, its writes as
// RestoreTerminal's; the stop restore of platform/host/signals.h.
void RestoreTerminalForStop();
// The rows the stops scrolled into the terminal's history since the last call. Main flow.
int TakeRowsPushedAtStop();

}  // namespace umova::terminal
