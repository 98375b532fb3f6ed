/*
 * Reads each word as a number and writes its bytes, as a line of hexadecimal or raw. EncodeWords
 * takes words until the end and stops at the first that fails, when the values before it have
 * already gone to the Output. The Output is checked after each value, so a failed one ends the
 * work early.
 */
#include "tools/real6/encode.h"

#include <cstddef>
#include <string>

#include "tools/real6/exit_codes.h"
#include "tools/real6/streams.h"
#include "umova/real6.h"

namespace umova::converter {

namespace {

void WriteHex(const umova::Real6Bytes& bytes, Output& out) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  // Each byte takes two digits and one separator, the last being the line end, so the reserved
  // room is filled exactly: 18 characters for six bytes.
  char* at = out.Reserve(3 * bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    *at++ = Digits[bytes[i] >> 4];
    *at++ = Digits[bytes[i] & 0xF];
    *at++ = i + 1 < bytes.size() ? ' ' : '\n';
  }
  out.Commit(at);
}

void WriteBinary(const umova::Real6Bytes& bytes, Output& out) {
  out.Put(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Why a word is not a number, for the message. Built by appending: GCC 12 warns falsely on
// a one-character literal + a temporary string at -O3.
std::string Rejection(std::string_view word, const umova::TextToRealResult& read) {
  std::string text;
  text.append("\"").append(word).append("\" is not a number");
  // If "12x" is read as valid with used 2, the message splits the word into "12" and "x".
  if (read.valid) {
    text.append(": the number \"").append(word.substr(0, read.used)).append("\" ends before \"");
    text.append(word.substr(read.used)).append("\"");
  } else {
    text.append(", or its value is out of range");
  }
  return text;
}

}  // namespace

int EncodeWords(Words& words, Encoding encoding, Output& out, int err) {
  for (;;) {
    Word word = words.Next();
    if (word.kind == Word::End) return ExitConverted;
    if (word.kind == Word::Failed) {
      Complain(err, word.text);
      return ExitBadValue;
    }
    umova::TextToRealResult read = umova::TextToReal(word.text);
    if (!read.valid || read.used != word.text.size()) {
      Complain(err, words.Where() + ": " + Rejection(word.text, read));
      return ExitBadValue;
    }
    if (encoding == Encoding::Hex) {
      WriteHex(read.value.Bytes(), out);
    } else {
      WriteBinary(read.value.Bytes(), out);
    }
    if (out.Failed()) return ExitBadValue;  // the caller says why
  }
}

}  // namespace umova::converter
