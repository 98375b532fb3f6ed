// The terminal's own settings: raw mode for the keyboard, its size, its character set, and
// giving it back exactly as it was found.
//
// The settings saved before raw mode are static state of this module; the restore that signal
// handlers run reads only them.
#pragma once

#include <cstddef>
#include <cstdint>

// Whether the locale's characters are UTF-8, judged by the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty (none: the C locale, plain ASCII).
bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// The terminal's size, when it tells it (false, or a zero size, when not).
bool TerminalSize(int fd, int* columns, int* rows);

// Whether two descriptors are the same terminal.
bool SameTerminal(int fd1, int fd2);

// Saves the settings of the keyboard's terminal `keyboardFd` (-1: the keyboard is not a
// terminal) and remembers `screenFd` (-1: the screen is not one) for the reset string.
// False when the settings cannot be read.
bool SaveTerminalSettings(int keyboardFd, int screenFd);

// Raw mode on the keyboard's terminal: no echo, no line editing, no signals from keys, no flow
// control, bytes as they come. Output processing stays as it was. Typed-ahead input is kept.
void EnterRawMode();
// Raw mode again after a stop (whose emergency restore gave the terminal back), when it was
// entered and not given back since.
void ResumeRawMode();

// The byte the saved settings name as the interrupt key, or -1 when they name none.
int SavedInterruptByte();

// Puts the saved settings back on the keyboard's terminal.
void RestoreTerminalSettings();

// Gives the terminal back: the saved settings, the default colours and a visible cursor.
// Signal-safe (tcsetattr and one write of a fixed string), so that it can stand as the
// emergency restore of platform/host/signals.h. Does nothing before SaveTerminalSettings.
void RestoreTerminal();

// Asks the terminal where its cursor is (both descriptors the same terminal, in raw mode),
// waiting at most `timeoutMs`. Bytes typed ahead meanwhile are kept in `typed` (up to
// `capacity`; *typedCount of them). False when the terminal did not answer in time.
bool QueryCursorPosition(int inFd, int outFd, int timeoutMs, int* row, int* column,
                         std::uint8_t* typed, std::size_t capacity, std::size_t* typedCount);
