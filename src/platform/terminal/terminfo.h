// What the terminal's own description (its compiled terminfo entry, named by TERM) says of the
// things the terminal front ends must know: whether the terminal can move its cursor at all,
// whether it erases in the current background colour, and how its keypad is put into
// application mode and back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/terminal/terminal_modes.h"

namespace umova::terminal {

struct TerminalAbilities {
  bool movesCursor = true;       // it has cursor addressing
  bool backgroundErase = false;  // erased and scrolled-in cells take the current background
  // The keypad's modes (smkx, rmkx): empty where the description has none (or none that is a
  // plain string of at most MaxKeypadString bytes); without a description, VT100's own.
  char keypadOn[MaxKeypadString + 1] = "\x1b=";
  char keypadOff[MaxKeypadString + 1] = "\x1b>";
};

// Reads the abilities from a compiled terminfo entry (the legacy and the 32-bit number
// formats). A generic or hard-copy terminal, or one without cursor addressing, cannot move
// its cursor. False when the bytes are no such entry.
bool ParseTerminfo(const std::uint8_t* bytes, std::size_t count, TerminalAbilities* abilities);

// The abilities of the terminal named `name`, from its entry in the first of `directories`
// (each holding entries as <first letter>/<name> or <hex of the first letter>/<name>) that has
// one. Only regular files are entries, opened without waiting (a FIFO or a device there is
// passed over), and only the bytes needed are read. "dumb" cannot move its cursor even without
// an entry; a terminal with no name, a name that is not a plain file name (a hidden one among
// them), or no readable entry has the defaults (it moves the cursor, it erases in its default
// colour).
TerminalAbilities LookUpTerminal(const char* name, const char* const* directories,
                                 std::size_t directoryCount);

// The abilities of the terminal TERM names, searched for where ncurses looks: $TERMINFO,
// ~/.terminfo, each of $TERMINFO_DIRS however many (an empty one meaning /usr/share/terminfo),
// /etc/terminfo, /lib/terminfo and /usr/share/terminfo. The search needs little stack.
TerminalAbilities TerminalAbilitiesFromEnvironment();

}  // namespace umova::terminal
