// TextToReal on arbitrary texts of up to 255 bytes: it never reads past its text, never
// reports more characters left than the text has, and a valid value is always a well-formed
// six-byte real (every zero is six zero bytes, there is no negative zero).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/decimal/decimal.h"

namespace umova::fuzz {

using namespace decimal;

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 255) return -1;
  // A buffer of exactly the text's length, so that AddressSanitizer sees any read past it.
  std::unique_ptr<std::uint8_t[]> text(new std::uint8_t[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(text.get(), data, size);
  auto length = static_cast<std::uint8_t>(size);
  TextToRealResult result = TextToReal(text.get(), length);
  if (result.left > length) std::abort();
  if (result.valid && result.value.IsZero()) {
    for (std::uint8_t byte : result.value.bytes) {
      if (byte != 0) std::abort();
    }
  }
  // An invalid text has no value to judge. A valid one has taken at least one character.
  if (result.valid && result.left == length) std::abort();
  return 0;
}

}  // namespace umova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return umova::fuzz::TestOneInput(data, size);
}
