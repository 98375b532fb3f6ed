// Texts: 0 to 255 8-bit characters with their length, held by value.
//
// Positions are 1-based. Operations given positions or counts out of range clamp them to the
// text, so they never read or write outside a text: a position below 1 counts as 1, a count
// below 0 as 0, and a count that runs past the end stops at the end. Results longer than 255
// characters are cut to 255.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::text {

inline constexpr int TextCapacity = 255;

struct Text {
  std::uint8_t length;
  std::uint8_t chars[TextCapacity];
};

// A text of the first `count` bytes (at most 255) of `bytes`.
constexpr Text TextFromBytes(const std::uint8_t* bytes, std::size_t count) {
  Text text{};
  std::size_t n = count < TextCapacity ? count : TextCapacity;
  for (std::size_t i = 0; i < n; ++i) text.chars[i] = bytes[i];
  text.length = static_cast<std::uint8_t>(n);
  return text;
}

// A text of a string literal, for callers' fixed texts: TextOf("vvedit x").
template <std::size_t N>
constexpr Text TextOf(const char (&literal)[N]) {
  static_assert(N - 1 <= TextCapacity, "a text holds at most 255 characters");
  Text text{};
  for (std::size_t i = 0; i + 1 < N; ++i) text.chars[i] = static_cast<std::uint8_t>(literal[i]);
  text.length = static_cast<std::uint8_t>(N - 1);
  return text;
}

// Assignment to a text variable of `capacity` characters: the variable receives the first
// min(length, capacity) characters of `text`.
void StoreText(const Text& text, Text& variable, std::uint8_t capacity);

// The part of `text` from `position` on, at most `count` characters; empty when the position
// is past the end.
Text TextPart(const Text& text, int position, int count);

// `first` followed by `second`, cut to 255 characters.
Text JoinTexts(const Text& first, const Text& second);

// The position of the first occurrence of `pattern` in `text`, 0 when there is none; an empty
// pattern is found nowhere.
int TextPosition(const Text& pattern, const Text& text);

// Byte-wise comparison, characters compared without sign, a text before every longer text it
// begins: negative, zero or positive as `first` sorts before, equal to, or after `second`.
int CompareTexts(const Text& first, const Text& second);
bool operator==(const Text& first, const Text& second);

// A text of one character, and of `count` copies of one character (count clamped to 0..255).
Text TextOfChar(std::uint8_t character);
Text TextOfChars(std::uint8_t character, int count);

// Inserts `source` into `target` before `position`; a position past the end appends. The
// result is cut to 255 characters.
void InsertText(const Text& source, Text& target, int position);

// Deletes up to `count` characters of `target` from `position` on; nothing when the position
// is past the end.
void DeleteText(Text& target, int position, int count);

}  // namespace umova::text
