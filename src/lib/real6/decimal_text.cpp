// The decimal text: the program's TextToReal and RealToText, with the field of a write
// statement around the written number.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "lib/real6/bridge.h"
#include "runtime/decimal/decimal.h"
#include "umova/real6.h"

namespace umova {

using bridge::Inner;
using bridge::Outer;

namespace {

// The program's texts hold at most 255 characters.
constexpr std::size_t LongestText = 255;

// A width or a count of decimals as the program holds it, in 16 bits.
std::int16_t Limited(int n) {
  using Limits = std::numeric_limits<std::int16_t>;
  return static_cast<std::int16_t>(std::clamp<int>(n, Limits::min(), Limits::max()));
}

// The blanks in front of a text of `length` characters in a field of `width`.
std::size_t Blanks(std::int16_t width, std::size_t length) {
  auto field = static_cast<std::size_t>(width > 0 ? width : 0);
  return field > length ? field - length : 0;
}

}  // namespace

TextToRealResult TextToReal(std::string_view text) {
  std::size_t length = std::min(text.size(), LongestText);
  decimal::TextToRealResult r = decimal::TextToReal(
      reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint8_t>(length));
  std::size_t used = length - r.left;
  // A number that runs up to the cut may go on behind it.
  bool cut = text.size() > LongestText && used == LongestText;
  if (!r.valid || cut) return TextToRealResult{Real6{}, false, 0};
  return TextToRealResult{Outer(r.value), true, used};
}

std::string RealToText(Real6 value, int width, int decimals) {
  std::string text(std::max<std::size_t>(Blanks(Limited(width), 0), RealTextCapacity), ' ');
  std::to_chars_result end =
      RealToChars(text.data(), text.data() + text.size(), value, width, decimals);
  text.resize(static_cast<std::size_t>(end.ptr - text.data()));
  return text;
}

std::to_chars_result RealToChars(char* first, char* last, Real6 value, int width,
                                 int decimals) {
  std::int16_t w = Limited(width);
  decimal::RealText text =
      decimal::RealToText(Inner(value), decimal::FieldDecimals(w, Limited(decimals)));
  std::size_t blanks = Blanks(w, text.length);
  if (static_cast<std::size_t>(last - first) < blanks + text.length) {
    return std::to_chars_result{last, std::errc::value_too_large};
  }
  first = std::fill_n(first, blanks, ' ');
  first = std::copy_n(text.chars, text.length, first);
  return std::to_chars_result{first, std::errc{}};
}

}  // namespace umova
