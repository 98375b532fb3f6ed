// The program's own boot: a terminal front end for whichever of standard input and output is a
// terminal, the pipe front end for the other. A terminal that cannot move its cursor is shown
// the pipe's transcript, and its keys are read as any terminal's.
#include "platform/boot/boot_standard_handles.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/host/signals.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "platform/pipes/key_source.h"
#include "platform/pipes/transcript.h"
#include "platform/terminal/dumb_screen_front_end.h"
#include "platform/terminal/key_front_end.h"
#include "platform/terminal/screen_front_end.h"
#include "platform/terminal/terminfo.h"
#include "platform/terminal/tty.h"

namespace umova::boot {

using host::SetEmergencyRestore;
using host::SignalIgnored;
using host::TakeOverSignals;
using pc::BootMachine;
using pc::KeyFrontEnd;
using pc::MachineSetup;
using pc::MaxColumns;
using pc::MaxRows;
using pc::ScreenFrontEnd;
using pipes::PipeKeys;
using pipes::PipeScreen;
using terminal::DumbTerminalScreen;
using terminal::EnterRawMode;
using terminal::LocaleIsUtf8;
using terminal::QueryCursorPosition;
using terminal::RestoreTerminal;
using terminal::SameTerminal;
using terminal::SaveTerminalSettings;
using terminal::SavedInterruptByte;
using terminal::TerminalAbilities;
using terminal::TerminalAbilitiesFromEnvironment;
using terminal::TerminalKeys;
using terminal::TerminalScreen;
using terminal::TerminalSize;

namespace {

constexpr int DefaultColumns = 80;
constexpr int DefaultRows = 25;
// A terminal answers a cursor position request at once; one that does not answer at all
// costs no more than this at start-up.
constexpr int CursorQueryTimeoutMs = 200;

// The screen's shape is the terminal's size at start-up, as far as a PC text screen reaches.
void TakeTerminalShape(int fd, MachineSetup* setup) {
  int columns = DefaultColumns, rows = DefaultRows;
  if (!TerminalSize(fd, &columns, &rows)) {
    columns = DefaultColumns;
    rows = DefaultRows;
  }
  setup->columns = static_cast<std::uint8_t>(std::clamp(columns, 1, MaxColumns));
  setup->rows = std::clamp(rows, 1, MaxRows);
}

}  // namespace

void BootMachineOnStandardHandles() {
  // The very first thing: from here to its exit, every signal ends the process as the program
  // says, even one that comes while it starts (during the cursor query, say: the terminal is
  // given back before the process dies by it).
  TakeOverSignals();
  const bool keyboardIsTerminal = isatty(STDIN_FILENO) != 0;
  const bool screenIsTerminal = isatty(STDOUT_FILENO) != 0;
  const bool utf8 =
      LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));

  MachineSetup setup;  // colour text mode 3 on an adapter that gives its row count
  TerminalAbilities abilities;
  if (screenIsTerminal) {
    TakeTerminalShape(STDOUT_FILENO, &setup);
    abilities = TerminalAbilitiesFromEnvironment();
  }
  const bool screenRendered = screenIsTerminal && abilities.movesCursor;

  bool rawMode = false;
  if (keyboardIsTerminal || screenIsTerminal) {
    rawMode = SaveTerminalSettings(keyboardIsTerminal ? STDIN_FILENO : -1,
                                   screenIsTerminal ? STDOUT_FILENO : -1, screenRendered) &&
              keyboardIsTerminal;
    SetEmergencyRestore(RestoreTerminal);
    if (rawMode) EnterRawMode();
  }

  // Where the terminal's cursor stands, when it says so; keys typed meanwhile are kept.
  std::uint8_t typedAhead[256];
  std::size_t typedCount = 0;
  bool cursorKnown = false;
  if (rawMode && screenRendered && SameTerminal(STDIN_FILENO, STDOUT_FILENO)) {
    int row = 0, column = 0;
    cursorKnown = QueryCursorPosition(STDIN_FILENO, STDOUT_FILENO, CursorQueryTimeoutMs, &row,
                                      &column, typedAhead, sizeof typedAhead, &typedCount);
    if (cursorKnown) {
      setup.cursorRow = static_cast<std::uint8_t>(std::clamp(row, 0, setup.rows - 1));
      setup.cursorColumn = static_cast<std::uint8_t>(std::clamp(column, 0, setup.columns - 1));
      cursorKnown = row < setup.rows && column < setup.columns;
    }
  }

  ScreenFrontEnd* screen = &PipeScreen();
  KeyFrontEnd* keys = &PipeKeys();
  if (screenRendered) {
    TerminalScreen().Reset(STDOUT_FILENO, utf8, abilities.backgroundErase);
    screen = &TerminalScreen();
  } else if (screenIsTerminal) {
    DumbTerminalScreen().Reset(STDOUT_FILENO);
    screen = &DumbTerminalScreen();
  } else {
    PipeScreen().Reset(STDOUT_FILENO);
  }
  if (rawMode) {
    // The terminal's interrupt key is the break key, as the SIGINT it would send otherwise; a
    // program started with SIGINT ignored ignores the key too.
    const int interruptByte = SignalIgnored(SIGINT) ? -1 : SavedInterruptByte();
    TerminalKeys().Reset(STDIN_FILENO, utf8, interruptByte);
    keys = &TerminalKeys();
  } else {
    PipeKeys().Reset(STDIN_FILENO);
  }

  BootMachine(setup, screen, keys);
  if (keyboardIsTerminal || screenIsTerminal) SetEmergencyRestore(RestoreTerminal);
  if (screenRendered) TerminalScreen().Start(cursorKnown);
  if (rawMode) TerminalKeys().Preload(typedAhead, typedCount);
}

}  // namespace umova::boot
