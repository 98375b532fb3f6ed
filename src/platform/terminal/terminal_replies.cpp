/*
 * Scans a byte buffer for its first complete terminal answer. FindTerminalReply tries each ESC
 * through ReplyAt, which hands what follows ESC [ to PrivateReply if it begins with a question
 * mark and to CursorPosition otherwise. Their Match result steers the scan: No moves on to the
 * next byte, while Yes and Incomplete end it. Nothing is remembered between calls, so a partial
 * answer is parsed again from its ESC once more bytes have been appended.
 */
#include "platform/terminal/terminal_replies.h"

namespace umova::terminal {

namespace {

// Five digits stop at 99999, so the sum in Number cannot overflow an int.
constexpr int MaxDigits = 5;
// Longer device attributes than this are no answer of a terminal's.
constexpr std::size_t MaxAttributeBytes = 64;

enum class Match { Yes, Incomplete, No };

// Reads a number of 1 to MaxDigits digits at *at, followed by `terminator`.
Match Number(const std::uint8_t* bytes, std::size_t count, std::size_t* at, char terminator,
             int* value) {
  int digits = 0;
  *value = 0;
  for (; *at < count; ++*at) {
    std::uint8_t b = bytes[*at];
    if (b >= '0' && b <= '9' && digits < MaxDigits) {
      *value = *value * 10 + (b - '0');
      ++digits;
    } else if (b == static_cast<std::uint8_t>(terminator) && digits > 0) {
      ++*at;
      return Match::Yes;
    } else {
      return Match::No;
    }
  }
  return Match::Incomplete;
}

// ESC [ row ; column R, the ESC [ already read.
Match CursorPosition(const std::uint8_t* bytes, std::size_t count, std::size_t* at,
                     TerminalReply* reply) {
  int row = 0, column = 0;
  Match m = Number(bytes, count, at, ';', &row);
  if (m != Match::Yes) return m;
  m = Number(bytes, count, at, 'R', &column);
  if (m != Match::Yes) return m;
  reply->kind = ReplyKind::CursorPosition;
  // Reports count from 1, so ESC [ 5 ; 10 R gives row 4, column 9; a reported 0 also becomes 0.
  reply->row = row > 0 ? row - 1 : 0;
  reply->column = column > 0 ? column - 1 : 0;
  return Match::Yes;
}

// ESC [ ? flags u or ESC [ ? attributes c, the ESC [ ? already read.
Match PrivateReply(const std::uint8_t* bytes, std::size_t count, std::size_t* at,
                   TerminalReply* reply) {
  const std::size_t first = *at;
  std::size_t digits = 0;
  bool separators = false;
  for (; *at < count; ++*at) {
    // Without this bound, an endless run of digits and semicolons would stay Incomplete.
    if (*at - first > MaxAttributeBytes) return Match::No;
    const std::uint8_t b = bytes[*at];
    if (b >= '0' && b <= '9') {
      ++digits;
    } else if (b == ';') {
      separators = true;
    } else {
      if (b == 'u' && !separators && digits > 0 && digits <= MaxDigits) {
        reply->kind = ReplyKind::KeyboardFlags;
      } else if (b == 'c' && digits > 0) {
        reply->kind = ReplyKind::DeviceAttributes;
      } else {
        return Match::No;
      }
      ++*at;
      return Match::Yes;
    }
  }
  return Match::Incomplete;
}

Match ReplyAt(const std::uint8_t* bytes, std::size_t count, std::size_t at, std::size_t* end,
              TerminalReply* reply) {
  if (++at == count) return Match::Incomplete;
  if (bytes[at++] != '[') return Match::No;
  if (at == count) return Match::Incomplete;
  // If the question mark is the last byte, PrivateReply starts at `count` and returns Incomplete
  // without reading.
  Match m = bytes[at] == '?' ? PrivateReply(bytes, count, &++at, reply)
                             : CursorPosition(bytes, count, &at, reply);
  if (m == Match::Yes) *end = at;
  return m;
}

}  // namespace

ReplyScan FindTerminalReply(const std::uint8_t* bytes, std::size_t count, std::size_t* start,
                            std::size_t* end, TerminalReply* reply) {
  for (std::size_t at = 0; at < count; ++at) {
    if (bytes[at] != 0x1B) continue;
    switch (ReplyAt(bytes, count, at, end, reply)) {
      case Match::Yes:
        *start = at;
        return ReplyScan::Found;
      // Incomplete means every byte up to the end fitted the pattern, so no later answer is missed
      // by stopping here.
      case Match::Incomplete:
        *start = at;
        return ReplyScan::Partial;
      case Match::No:
        break;
    }
  }
  return ReplyScan::None;
}

}  // namespace umova::terminal
