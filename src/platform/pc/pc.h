// Our own PC: the video, keyboard, interrupt and DOS services the console and the end sequence
// call, in the PC's own terms. What stands behind them (a real terminal, plain pipes, or an
// in-memory machine for tests) is chosen when the machine boots (machine.h), and when its
// picture is shown is the PC's own affair (display.h): the callers only store into video
// memory and set the cursor, as on a PC.
//
// Everything here is the machine's static state: video memory, the BIOS data area, the CRT
// controller, the keyboard buffer and the interrupt vector table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::pc {

// ---- Memory ---------------------------------------------------------------------------------

inline constexpr std::uint16_t BiosDataSegment = 0x0040;
inline constexpr std::uint16_t MonoVideoSegment = 0xB000;   // text memory in mode 7
inline constexpr std::uint16_t ColourVideoSegment = 0xB800; // text memory in every other mode

// Offsets in the BIOS data area (segment 0040h).
inline constexpr std::uint16_t BdaVideoMode = 0x49;      // byte: current video mode
inline constexpr std::uint16_t BdaColumns = 0x4A;        // word: number of columns
inline constexpr std::uint16_t BdaCursorPage0 = 0x50;    // word: low byte column, high byte row
inline constexpr std::uint16_t BdaCrtcPort = 0x63;       // word: CRT controller index port
inline constexpr std::uint16_t BdaTimerTickLow = 0x6C;   // byte: low byte of the tick count
inline constexpr std::uint16_t BdaEgaControl = 0x87;     // byte: bit 0 cleared before a mode change

// Largest text screen: the column count is a byte, the row count comes back as rows - 1 in a byte.
inline constexpr int MaxColumns = 255;
inline constexpr int MaxRows = 256;
inline constexpr std::size_t VideoMemorySize = std::size_t{MaxColumns} * MaxRows * 2;

// Bytes and words of the BIOS data area. Reading the tick byte reads the live 18.2 Hz count.
std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);
void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset);
void PokeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);

// The text video memory of segment B000h or B800h: cells of (character, attribute), rows of
// columns * 2 bytes, VideoMemorySize bytes in all. The screen shows B000h in mode 7 and B800h
// otherwise; stores into the other segment are not shown.
std::uint8_t* VideoMemory(std::uint16_t segment);

// ---- Processor ------------------------------------------------------------------------------

std::uint8_t PortIn(std::uint16_t port);
void PortOut(std::uint16_t port, std::uint8_t value);
void DisableInterrupts();
void EnableInterrupts();
// HLT: the processor does nothing until the next interrupt, which is the timer's next tick
// (the count at 0040:006Ch moves on) or, sooner, a signal of the operating system.
void Halt();

// ---- BIOS video services, interrupt 10h, display page 0 -----------------------------------

struct BiosCursor {
  std::uint8_t row;
  std::uint8_t column;
};
struct BiosCell {
  std::uint8_t character;
  std::uint8_t attribute;
};
struct BiosVideoMode {
  std::uint8_t mode;
  std::uint8_t columns;
};

void BiosSetVideoMode(std::uint8_t mode);                       // 00h: the screen is blanked
void BiosSetCursor(std::uint8_t row, std::uint8_t column);      // 02h
BiosCursor BiosReadCursor();                                    // 03h
void BiosScrollUp(std::uint8_t lines, std::uint8_t attribute,   // 06h: 0 lines blanks the window
                  std::uint8_t top, std::uint8_t left, std::uint8_t bottom, std::uint8_t right);
void BiosScrollDown(std::uint8_t lines, std::uint8_t attribute, // 07h: 0 lines blanks the window
                    std::uint8_t top, std::uint8_t left, std::uint8_t bottom, std::uint8_t right);
BiosCell BiosReadCell();                                        // 08h, at the cursor
void BiosWriteCell(std::uint8_t character, std::uint8_t attribute);  // 09h, CX = 1, cursor stays
void BiosTeletype(std::uint8_t character);  // 0Eh: 07h sounds the bell and writes nothing;
                                            // others as a teletype, in the cell's attribute
BiosVideoMode BiosReadVideoMode();                              // 0Fh
std::uint8_t BiosFontInfo(std::uint8_t dl);                     // 11h/30h: DL back (rows - 1 on EGA/VGA)

// ---- BIOS keyboard services, interrupt 16h ------------------------------------------------

// Key words: low byte the character code, high byte the scan code. Ctrl-Break stores 0000h.
// 00h: waits for a key and takes it. The picture is shown first. When the input has
// ended, the request is a Ctrl-Break; asked again, interrupt 23h; asked a third time, the
// program ends with 255, so that nothing spins on an input that will not come.
std::uint16_t BiosReadKey();
// 01h: a key is waiting (not taken); its word in *key (when not null). An empty buffer asks
// the key front end for input that is ready, except right after a take emptied it, so that a
// loop that drops waiting keys ends even on an endless input. The picture is shown first.
bool BiosKeyWaiting(std::uint16_t* key);

// ---- BIOS system services, interrupt 15h --------------------------------------------------

// 86h: waits `microseconds` (the picture is shown first); the program does nothing meanwhile.
void BiosWait(std::uint32_t microseconds);

// ---- Interrupt vectors and DOS services, interrupt 21h ------------------------------------

using InterruptHandler = void (*)();

// Vectors with a counterpart on this operating system install it for real when set:
//   00h  the processor's divide fault (SIGFPE)
//   1Bh  Ctrl-Break (the terminal's interrupt key, SIGINT)
//   23h  the operating system's break (SIGTERM, SIGHUP)
// A vector that holds its start-up value (null) has the system's default behaviour: raising
// 00h, 1Bh or 23h then ends the process by SIGFPE, SIGINT or SIGINT (after the emergency
// restore of platform/host/signals.h); the other vectors do nothing.
void DosSetVector(std::uint8_t number, InterruptHandler handler);   // 25h
InterruptHandler DosGetVector(std::uint8_t number);                 // 35h
void RaiseInterrupt(std::uint8_t number);  // runs the vector's handler, or the default

// The address of the instruction at which the last divide fault happened (null before one).
const void* FaultAddress();

// 06h: the screen front end presents first, then the byte goes straight to standard output,
// past the screen (through the front end, which knows whether standard output is a terminal
// and how its lines end).
// Like every call below, it checks for no break (see DosOutputGone).
void DosDirectConsoleOutput(std::uint8_t character);
// 4Ch: the front ends shut down (the terminal is given back), then the process ends with
// `code`; but a 0 becomes 255 when the output was lost (DosOutputGone), by the last picture's
// write or earlier: every byte is written, or the run does not report success.
[[noreturn]] void DosExit(std::uint8_t code);

// What a screen front end calls when its output has gone (the reader closed the pipe, a write
// failed): the operating system's break, interrupt 23h, as its output calls raise it. Inside
// direct console output (06h) and the end (4Ch, or by a signal), which check for no break,
// no interrupt is raised; the loss is kept all the same, for the exit code of 4Ch.
void DosOutputGone();

// The transcript tap: passes the bytes that the console puts on the screen to the screen front
// end as they are written (text, CR, LF, BS, BEL), so that a pipe can carry them. It changes
// nothing on the screen.
void PassOnScreenBytes(const std::uint8_t* bytes, std::size_t count);

}  // namespace umova::pc
