// The read statements on an input stream.
//
// A read statement is ReadReal closed by SkipLine. While IoStatus is non-zero every operation
// here does nothing to the stream; a stream not in ModeInput gets 104. What a statement does
// not take stays in the buffer for the next one.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"

namespace umova::text {

// Reads one number: passes over blanks, control characters and empty lines, takes the token
// (at most 64 characters) and converts it. No token (the input ended, a Ctrl-Z came first, or
// the read was refused) gives 0 without an error of its own; a token that is not a number, or
// has characters behind the number, gives 0 and IoStatus 106. The byte that ended the token
// stays unread.
real6::Real6 ReadReal(TextStream& stream);

// Ends a read statement: drops the rest of the current line with its line end, loading the
// next buffer first when nothing is left; then calls flushFn, if any, unless refused.
void SkipLine(TextStream& stream);

// The next byte, or Ctrl-Z (1Ah) when refused or at the end of the input.
std::uint8_t ReadChar(TextStream& stream);

// The characters up to the line end (CR, left unread) or a Ctrl-Z, at most `capacity`.
Text ReadText(TextStream& stream, std::uint8_t capacity);

}  // namespace umova::text
