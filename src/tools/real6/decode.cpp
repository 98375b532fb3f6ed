/*
 * Cuts input into six-byte records and passes them to the RecordFormat, which writes them to the
 * Output. Hexadecimal words go through HexRecords, which carries the bytes of an unfinished record
 * from word to word; binary input is read into a block whose unfinished tail is carried from read
 * to read. On both paths, bytes still held at the end are an error, and a failed Output ends the
 * work without a message here.
 */
#include "tools/real6/decode.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tools/real6/exit_codes.h"
#include "tools/real6/input.h"
#include "tools/real6/streams.h"

namespace umova::converter {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Bytes gathered into records, each written as soon as it is whole.
class HexRecords {
 public:
  HexRecords(const RecordFormat& format, Output& out) : format_(format), out_(out) {}

  // False when the word is not hexadecimal bytes; an empty word holds no byte and is none.
  bool Add(std::string_view word) {
    if (word.empty()) return false;
    // Digits and length are checked before a byte is put, so a refused word leaves the pending
    // record as it was.
    for (char c : word) {
      if (HexDigit(c) < 0) return false;
    }
    if (word.size() == 1) {
      Put(static_cast<std::uint8_t>(HexDigit(word[0])));
      return true;
    }
    if (word.size() % 2 != 0) return false;
    // "7F" gives 7 << 4 | 15, or 127. Words need not match records: with nothing pending, fourteen
    // digits complete one record and leave one byte.
    for (std::size_t i = 0; i < word.size(); i += 2) {
      Put(static_cast<std::uint8_t>(HexDigit(word[i]) << 4 | HexDigit(word[i + 1])));
    }
    return true;
  }

  std::size_t Pending() const { return pending_; }

 private:
  void Put(std::uint8_t byte) {
    record_[pending_++] = byte;
    if (pending_ < RecordSize) return;
    pending_ = 0;
    DecodeRecords(record_.data(), 1, format_, out_);
  }

  const RecordFormat& format_;
  Output& out_;
  std::array<std::uint8_t, RecordSize> record_{};
  std::size_t pending_ = 0;
};

std::string PartialRecord(std::size_t bytes) {
  return "a partial record of " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") +
         " (a record is six bytes)";
}

}  // namespace

void DecodeRecords(const std::uint8_t* records, std::size_t count, const RecordFormat& format,
                   Output& out) {
  format.WriteRecords(records, count, out);
}

int DecodeHexWords(Words& words, const RecordFormat& format, Output& out, int err) {
  HexRecords records(format, out);
  for (;;) {
    Word word = words.Next();
    if (word.kind == Word::End) break;
    if (word.kind == Word::Failed) {
      Complain(err, word.text);
      return ExitBadValue;
    }
    if (!records.Add(word.text)) {
      Complain(err, words.Where() + ": not hexadecimal bytes: \"" + std::string(word.text) + "\"");
      return ExitBadValue;
    }
    if (out.Failed()) return ExitBadValue;  // the caller says why
  }
  if (records.Pending() != 0) {
    Complain(err, "the bytes end with " + PartialRecord(records.Pending()));
    return ExitBadValue;
  }
  return ExitConverted;
}

int DecodeBinary(int fd, std::string_view name, const RecordFormat& format, Output& out,
                 int err) {
  // Blocks of whole records; a read may end inside one, whose bytes then move to the front.
  std::vector<std::uint8_t> block(8192 * RecordSize);
  std::size_t held = 0;
  std::uint64_t offset = 0;  // of block[0] in the input
  for (;;) {
    // At most five bytes are held here, so the room asked for is never zero and a result of 0
    // means the end of the input.
    ssize_t n = ReadInput(fd, block.data() + held, block.size() - held, out);
    if (n < 0) {
      Complain(err, "cannot read " + std::string(name) + ": " + std::strerror(errno));
      return ExitBadValue;
    }
    if (n == 0) break;
    held += static_cast<std::size_t>(n);
    std::size_t whole = held / RecordSize;
    DecodeRecords(block.data(), whole, format, out);
    // After a first read of 20 bytes, whole is 3 and used 18: two bytes move to the front and
    // offset becomes 18, where the partial record starts if the input ends there. Without a whole
    // record, source and destination are the same, which memmove allows.
    std::size_t used = whole * RecordSize;
    std::memmove(block.data(), block.data() + used, held - used);
    held -= used;
    offset += used;
    if (out.Error() != 0) return ExitBadValue;  // the caller says why
  }
  if (held != 0) {
    Complain(err, std::string(name) + ": " + PartialRecord(held) + " at offset " +
                      std::to_string(offset));
    return ExitBadValue;
  }
  return ExitConverted;
}

}  // namespace umova::converter
