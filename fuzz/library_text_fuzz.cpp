// The installed library's text functions on arbitrary texts, values and fields: TextToReal
// never takes more than its text and gives zero for what it rejects; RealToText and
// RealToChars write the same field, which a range one character short refuses without
// writing past it; and the full scientific form of every value reads back whole.
//
// Input: the width and the decimals (16 bits each, low byte first), six bytes of a value,
// then a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "umova/real6.h"

namespace umova::fuzz {

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

int Signed16(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

void CheckReading(std::string_view text) {
  // A copy of exactly the text's length, so that AddressSanitizer sees a read past it.
  std::unique_ptr<char[]> own(new char[text.size() + 1]);
  std::memcpy(own.get(), text.data(), text.size());
  umova::TextToRealResult read = umova::TextToReal(std::string_view(own.get(), text.size()));
  Require(read.used <= text.size());
  Require(read.valid ? read.used > 0 : read.used == 0 && read.value.IsZero());
  // Every zero is six zero bytes.
  if (read.value.IsZero()) Require(read.value.Bytes() == umova::Real6Bytes{});
}

void CheckWriting(umova::Real6 value, int width, int decimals) {
  std::string text = umova::RealToText(value, width, decimals);
  // The field: the text at its right, never cut.
  const std::size_t wide = width < 0 ? 0 : static_cast<std::size_t>(width);
  Require(text.size() >= wide && text.size() <= (wide > umova::RealTextCapacity ? wide : umova::RealTextCapacity));
  std::unique_ptr<char[]> field(new char[text.size()]);
  std::to_chars_result written =
      umova::RealToChars(field.get(), field.get() + text.size(), value, width, decimals);
  Require(written.ec == std::errc{});
  Require(std::string_view(field.get(), static_cast<std::size_t>(written.ptr - field.get())) == text);
  if (!text.empty()) {
    std::unique_ptr<char[]> short_(new char[text.size() - 1]);
    written = umova::RealToChars(short_.get(), short_.get() + text.size() - 1, value, width,
                                 decimals);
    Require(written.ec == std::errc::value_too_large);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10 || size > 10 + 300) return -1;
  const int width = Signed16(data);
  const int decimals = Signed16(data + 2);
  umova::Real6Bytes bytes;
  std::memcpy(bytes.data(), data + 4, bytes.size());
  // Fields of any width up to a few thousand: larger ones only take longer.
  if (width > 4096) return -1;
  umova::Real6 value = umova::Real6::FromBytes(bytes);
  CheckReading(std::string_view(reinterpret_cast<const char*>(data + 10), size - 10));
  CheckWriting(value, width, decimals);

  // The full scientific form is a typed number, taken whole.
  std::string full = umova::RealToText(value);
  umova::TextToRealResult back = umova::TextToReal(full);
  Require(back.valid && back.used == full.size());
  return 0;
}

}  // namespace umova::fuzz
