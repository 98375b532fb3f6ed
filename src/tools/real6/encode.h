// encode: number texts, read as umova reads a typed number, written as their six bytes.
#pragma once

#include "tools/real6/output.h"
#include "tools/real6/words.h"

namespace umova::converter {

enum class Encoding {
  Hex,     // "82 C3 F5 28 5C 7F", byte 0 first, one line a value
  Binary,  // the six bytes themselves, one record after the other
};

// Each word must be one number, whole. A word that is not, or whose value lies out of range,
// is a bad value and ends the run; the values before it are written. Returns an exit code
// and says what went wrong on the error descriptor.
int EncodeWords(Words& words, Encoding encoding, Output& out, int err);

}  // namespace umova::converter
