// decode: six-byte values, given as hexadecimal bytes or read as binary records, written one
// a line. Each returns an exit code and says what went wrong on the error descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/real6/output.h"
#include "tools/real6/record_format.h"
#include "tools/real6/words.h"

namespace umova::converter {

inline constexpr std::size_t RecordSize = 6;

// Words of hexadecimal digits, two a byte (a word of one digit is a byte too), the bytes taken
// six at a time. A word that is not hexadecimal, or bytes that end inside a record, are bad
// values; the records before them are written.
int DecodeHexWords(Words& words, const RecordFormat& format, Output& out, int err);

// The consecutive records of a file descriptor, read in blocks: constant memory whatever the
// size. Bytes left over after the last whole record are a bad value, reported with their
// offset; the records before them are written.
int DecodeBinary(int fd, std::string_view name, const RecordFormat& format, Output& out,
                 int err);

// `count` records that lie one after the other at `records`.
void DecodeRecords(const std::uint8_t* records, std::size_t count, const RecordFormat& format,
                   Output& out);

}  // namespace umova::converter
