// The decimal text: the program's TextToReal and RealToText, with the field of a write
// statement around the written number.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "lib/real6/bridge.h"
#include "lib/real6/field.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/steps/real_to_text.h"
#include "runtime/decimal/steps/short_text.h"
#include "umova/real6.h"

namespace umova {

using bridge::Inner;

namespace {

// The program's texts hold at most 255 characters.
constexpr std::size_t LongestText = 255;

}  // namespace

TextToRealResult TextToReal(std::string_view text) {
  const auto* chars = reinterpret_cast<const std::uint8_t*>(text.data());
  auto read = [](const std::uint8_t* all, unsigned count) {
    return decimal::TextToRealWord(all, static_cast<std::uint8_t>(count));
  };
  // A short text, as most numbers are, read here without a call; any other by the full reader.
  std::size_t length = text.size();
  std::uint64_t word;
  if (length - 1 < decimal::ShortText) {
    word = decimal::ReadShort(chars, static_cast<unsigned>(length), read);
  } else {
    length = std::min(length, LongestText);
    word = read(chars, static_cast<unsigned>(length));
  }
  std::size_t used = length - static_cast<std::size_t>(word >> 56);
  // A number that runs up to the cut may go on behind it.
  bool cut = text.size() > LongestText && used == LongestText;
  if ((word >> 48 & 1) == 0 || cut) return TextToRealResult{Real6{}, false, 0};
  return TextToRealResult{Real6::FromBits(word), true, used};
}

std::string RealToText(Real6 value, int width, int decimals) {
  std::string text(std::max(bridge::Field(width, decimals).Width(), RealTextCapacity), ' ');
  std::to_chars_result end =
      RealToChars(text.data(), text.data() + text.size(), value, width, decimals);
  text.resize(static_cast<std::size_t>(end.ptr - text.data()));
  return text;
}

std::to_chars_result RealToChars(char* first, char* last, Real6 value, int width,
                                 int decimals) {
  bridge::Field field(width, decimals);
  decimal::RealTextPlan plan = field.Plan(Inner(value));
  std::size_t blanks = field.Blanks(plan.length);
  auto room = static_cast<std::size_t>(last - first);
  if (room < blanks + plan.length) return std::to_chars_result{last, std::errc::value_too_large};
  first = field.PutBlanks(first, blanks);
  if (room - blanks >= decimal::RealTextRoom) {
    decimal::WriteText(plan, reinterpret_cast<std::uint8_t*>(first));
  } else {
    std::uint8_t text[decimal::RealTextRoom];
    decimal::WriteText(plan, text);
    std::memcpy(first, text, plan.length);
  }
  return std::to_chars_result{first + plan.length, std::errc{}};
}

}  // namespace umova
