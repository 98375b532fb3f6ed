// The terminal's own settings: raw mode for the keyboard, its size, its character set, and
// giving it back exactly as it was found.
//
// The settings saved before raw mode are static state of this module; the restore that signal
// handlers run reads only them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

// Whether the locale's characters are UTF-8, judged by the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty (none: the C locale, plain ASCII).
bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// The terminal's size, when it tells it (false, or a zero size, when not).
bool TerminalSize(int fd, int* columns, int* rows);

// Whether two descriptors are the same terminal.
bool SameTerminal(int fd1, int fd2);

// Saves the settings of the keyboard's terminal `keyboardFd` (-1: the keyboard is not a
// terminal) and remembers `screenFd` (-1: the screen is not one) for what the restore writes
// there; `screenMovesCursor`: the screen's terminal takes escape sequences (otherwise it is
// shown the plain transcript of the console's bytes). False when the settings cannot be read.
bool SaveTerminalSettings(int keyboardFd, int screenFd, bool screenMovesCursor);

// Raw mode on the keyboard's terminal: no echo, no line editing, no signals from keys, no flow
// control, bytes as they come. Where the screen is the same terminal, its output processing
// is off too, so that the bytes sent are the bytes shown; where the screen is elsewhere (a
// pipe to another program that writes to this terminal, say), output stays as it was.
// Typed-ahead input is kept.
void EnterRawMode();
// Raw mode again after a stop (whose emergency restore gave the terminal back), when it was
// entered and not given back since.
void ResumeRawMode();

// The byte the saved settings name as the interrupt key, or -1 when they name none.
int SavedInterruptByte();

// Puts the saved settings back on the keyboard's terminal.
void RestoreTerminalSettings();

// Whether the screen's cursor stands somewhere other than the start of a row, as the screen
// front end last left it (main flow; read by RestoreTerminal).
void NoteCursorMidLine(bool midLine);

// Gives the terminal back: the default colours and usable modes (platform/terminal/
// terminal_modes.h), the cursor moved to the start of the next row when it stood in the middle
// of one (so that the shell's prompt starts a line of its own), then the saved settings.
// Signal-safe (writes of fixed strings and tcsetattr), so that it can stand as the emergency
// restore of platform/host/signals.h. Does nothing before SaveTerminalSettings.
void RestoreTerminal();

// Asks the terminal where its cursor is (both descriptors the same terminal, in raw mode),
// waiting at most `timeoutMs`. Bytes typed ahead meanwhile are kept in `typed` (up to
// `capacity`; *typedCount of them). False when the terminal did not answer in time.
bool QueryCursorPosition(int inFd, int outFd, int timeoutMs, int* row, int* column,
                         std::uint8_t* typed, std::size_t capacity, std::size_t* typedCount);

}  // namespace umova::terminal
