/*
 * Copies, cuts, joins, searches and compares characters by their stored length, so a zero byte is
 * an ordinary character. IndexOf and CountFrom turn a caller's position and count into bounds
 * inside the text, and the operations on parts rely on them before touching memory. InsertText
 * builds a new text from TextPart and JoinTexts, while DeleteText closes the gap in place.
 */
#include "runtime/text/text.h"

#include <cstring>

namespace umova::text {

namespace {

// Clamps a 1-based position to a 0-based index in 0..length (length: past the end).
int IndexOf(int position, int length) {
  if (position < 1) return 0;
  if (position > length) return length;
  return position - 1;
}

// Clamps a count to what remains of a text of `length` from `index` on.
int CountFrom(int index, int count, int length) {
  if (count < 0) return 0;
  // The count is compared with what remains, not added to the index, so a count near the largest
  // int cannot overflow.
  return count < length - index ? count : length - index;
}

}  // namespace

void StoreText(const Text& text, Text& variable, std::uint8_t capacity) {
  std::uint8_t n = text.length < capacity ? text.length : capacity;
  // memmove allows the source and the variable to be the same text; bytes of the variable behind
  // the n copied keep their old values.
  std::memmove(variable.chars, text.chars, n);
  variable.length = n;
}

Text TextPart(const Text& text, int position, int count) {
  int index = IndexOf(position, text.length);
  if (position > text.length) return Text{};
  return TextFromBytes(text.chars + index,
                       static_cast<std::size_t>(CountFrom(index, count, text.length)));
}

Text JoinTexts(const Text& first, const Text& second) {
  Text joined = first;
  int room = TextCapacity - first.length;
  int n = second.length < room ? second.length : room;
  std::memcpy(joined.chars + first.length, second.chars, static_cast<std::size_t>(n));
  joined.length = static_cast<std::uint8_t>(first.length + n);
  return joined;
}

int TextPosition(const Text& pattern, const Text& text) {
  if (pattern.length == 0) return 0;
  for (int i = 0; i + pattern.length <= text.length; ++i) {
    if (std::memcmp(text.chars + i, pattern.chars, pattern.length) == 0) return i + 1;
  }
  return 0;
}

int CompareTexts(const Text& first, const Text& second) {
  std::size_t common = first.length < second.length ? first.length : second.length;
  int order = std::memcmp(first.chars, second.chars, common);  // memcmp compares unsigned
  if (order != 0) return order < 0 ? -1 : 1;
  if (first.length == second.length) return 0;
  return first.length < second.length ? -1 : 1;
}

bool operator==(const Text& first, const Text& second) { return CompareTexts(first, second) == 0; }

Text TextOfChar(std::uint8_t character) { return TextOfChars(character, 1); }

Text TextOfChars(std::uint8_t character, int count) {
  Text text{};
  int n = CountFrom(0, count, TextCapacity);
  std::memset(text.chars, character, static_cast<std::size_t>(n));
  text.length = static_cast<std::uint8_t>(n);
  return text;
}

void InsertText(const Text& source, Text& target, int position) {
  // With target "abcd" and position 3 the index is 2: "ab", the source, then the part from 3 on,
  // "cd". The target is assigned last, so it may itself be the source.
  int index = IndexOf(position, target.length);
  Text result = TextPart(target, 1, index);
  result = JoinTexts(result, source);
  result = JoinTexts(result, TextPart(target, index + 1, TextCapacity));
  target = result;
}

void DeleteText(Text& target, int position, int count) {
  if (position > target.length) return;
  int index = IndexOf(position, target.length);
  int n = CountFrom(index, count, target.length);
  // From "abcdef", position 2 and count 3 give index 1, n 3 and behind 2: "ef" moves to index 1
  // and the length becomes 3.
  int behind = target.length - index - n;
  std::memmove(target.chars + index, target.chars + index + n, static_cast<std::size_t>(behind));
  target.length = static_cast<std::uint8_t>(target.length - n);
}

}  // namespace umova::text
