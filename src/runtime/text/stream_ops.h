// Binding, opening and closing a text stream.
//
// The order of use is BindStream, one of the open operations, statements, CloseStream. All of
// these act whatever IoStatus holds; their failures are stored in IoStatus only.
#pragma once

#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"

namespace umova::text {

// Binds the stream to `name` and to the handle device: mode becomes ModeClosed, the buffer is
// the record's own and empty, the device functions other than openFn are none. The first 79
// characters of the name are kept, up to a zero character; an empty name means the standard
// handles. The former state is not looked at: an open stream is not closed, waiting bytes are
// dropped.
void BindStream(TextStream& stream, const Text& name);

// Open a bound stream for input, for output, or for appending to a file (which leaves it in
// ModeOutput). An open stream is closed first. A stream never bound gets 102 and is left as it
// was; a failed open leaves the stream in ModeClosed.
void OpenForInput(TextStream& stream);
void OpenForOutput(TextStream& stream);
void OpenForAppend(TextStream& stream);

// Writes out waiting output, closes the device and leaves the stream in ModeClosed, also when
// a device function failed. A stream not open gets 103 and is left as it was.
void CloseStream(TextStream& stream);

}  // namespace umova::text
