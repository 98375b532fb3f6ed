// The program's own boot: a terminal front end for whichever of standard input and output is a
// terminal, the pipe front end for the other. A terminal that cannot move its cursor is shown
// the pipe's transcript, and its keys are read as any terminal's.
#include "platform/boot/boot_standard_handles.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "platform/boot/boot.h"
#include "platform/host/signals.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "platform/pipes/key_source.h"
#include "platform/pipes/transcript.h"
#include "platform/terminal/dumb_screen_front_end.h"
#include "platform/terminal/key_front_end.h"
#include "platform/terminal/screen_front_end.h"
#include "platform/terminal/start_query.h"
#include "platform/terminal/terminfo.h"
#include "platform/terminal/tty.h"

namespace umova::boot {

using host::SetEmergencyRestore;
using host::SetStopRestore;
using host::SignalIgnored;
using host::TakeOverSignals;
using pc::BootMachine;
using pc::CurrentScreenShape;
using pc::KeyFrontEnd;
using pc::MachineSetup;
using pc::MaxColumns;
using pc::MaxRows;
using pc::PlaceBootCursor;
using pc::ScreenFrontEnd;
using pc::ScreenShape;
using pipes::PipeKeys;
using pipes::PipeScreen;
using terminal::DumbTerminalScreen;
using terminal::EnterRawMode;
using terminal::LateAnswerMs;
using terminal::LocaleIsUtf8;
using terminal::QueryTerminal;
using terminal::ReportKeysWhole;
using terminal::RestoreTerminal;
using terminal::RestoreTerminalForStop;
using terminal::SameTerminal;
using terminal::SaveTerminalSettings;
using terminal::SavedInterruptByte;
using terminal::SetKeyboardModes;
using terminal::StartAnswers;
using terminal::TerminalAbilities;
using terminal::TerminalAbilitiesFromEnvironment;
using terminal::TerminalKeys;
using terminal::TerminalScreen;
using terminal::TerminalSize;

namespace {

constexpr int DefaultColumns = 80;
constexpr int DefaultRows = 25;
// An adapter tells its rows as rows - 1, and 0 there means it told nothing (25 rows): the
// fewest rows a screen that follows the terminal can have is 2. A terminal with fewer shows
// the part of it at the cursor.
constexpr int FewestRows = 2;

// The screen's shape is the terminal's size at start-up, as far as a PC text screen reaches.
void TakeTerminalShape(int fd, MachineSetup* setup) {
  int columns = DefaultColumns, rows = DefaultRows;
  if (!TerminalSize(fd, &columns, &rows)) {
    columns = DefaultColumns;
    rows = DefaultRows;
  }
  setup->columns = static_cast<std::uint8_t>(std::clamp(columns, 1, MaxColumns));
  setup->rows = std::clamp(rows, FewestRows, MaxRows);
}

// Asks the terminal where its cursor stands and how it reports keys, and sets the keyboard's
// modes it answered for; the keys typed meanwhile go to the key front end, the cursor to the
// machine. Whether the cursor is known.
bool TakeTerminalAnswers(const TerminalAbilities& abilities) {
  std::uint8_t typedAhead[256];
  std::size_t typedCount = 0;
  StartAnswers answers;
  // Mouse reports left on by an earlier program stop before anything is read.
  SetKeyboardModes(abilities.keypadOn, abilities.keypadOff);
  QueryTerminal(STDIN_FILENO, STDOUT_FILENO, &answers, typedAhead, sizeof typedAhead, &typedCount);
  ReportKeysWhole(answers.kittyKeys);
  TerminalKeys().Preload(typedAhead, typedCount);
  if (answers.cursorReportDue) TerminalKeys().AwaitLateCursorReport(LateAnswerMs);
  const ScreenShape shape = CurrentScreenShape();
  if (!answers.cursorKnown || answers.row >= shape.rows || answers.column >= shape.columns) {
    return false;
  }
  PlaceBootCursor(static_cast<std::uint8_t>(answers.row),
                  static_cast<std::uint8_t>(answers.column));
  return true;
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
    SetStopRestore(RestoreTerminalForStop);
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

  // The machine boots before raw mode, since booting forgets the signal marks: a stop and
  // continue from here on leaves its mark, and raw mode is resumed by it.
  BootMachine(setup, screen, keys);
  if (keyboardIsTerminal || screenIsTerminal) SetEmergencyRestore(RestoreTerminal);
  if (rawMode) EnterRawMode();
  bool cursorKnown = false;
  if (rawMode && screenRendered && SameTerminal(STDIN_FILENO, STDOUT_FILENO)) {
    cursorKnown = TakeTerminalAnswers(abilities);
  }
  if (screenRendered) TerminalScreen().Start(cursorKnown);
}

void Boot() { BootMachineOnStandardHandles(); }

}  // namespace umova::boot
