// Putting bytes on the screen at the console's cursor, which is the BIOS cursor of page 0.
//
// Bytes 07h (bell: sounds, the cursor stays), 08h (one column left, not past the window's left
// column, nothing erased), 0Dh (to the window's left column) and 0Ah (AdvanceLine) act; every
// other byte, other control codes included, is shown as its glyph in CurrentAttribute and
// moves the cursor on, wrapping past the window's right column with AdvanceLine. Every byte is
// also passed on to the screen front end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::console {

// One byte through the BIOS: the cursor is read before and stored after.
void PutChar(std::uint8_t byte);

// The same effect on the screen as PutChar on each byte in turn, but runs of shown bytes go
// straight into video memory (waiting for a retrace per cell when RetraceWait is 1), and the
// cursor is stored once, in the BIOS data area and the CRT controller.
void PutRunDirect(const std::uint8_t* bytes, std::size_t count);

// A line feed on `row`: one row down, or, on the window's bottom row, the window scrolls up
// one line (its bottom line blank in CurrentAttribute) and the row stays.
void AdvanceLine(int& row);

}  // namespace umova::console
