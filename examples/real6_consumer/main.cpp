// Reads a number as umova reads it, shows its six bytes, writes it back as umova writes it,
// takes it through an IEEE double and back, and shows an overflow coming back as a status.
// Usage: real6_consumer [NUMBER]   (3.99 without one)
#include <umova/real6.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Hex(umova::Real6 value) {
  std::string text;
  for (std::uint8_t byte : value.Bytes()) {
    char cell[4];
    std::snprintf(cell, sizeof cell, text.empty() ? "%02X" : " %02X", byte);
    text += cell;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view text = argc > 1 ? argv[1] : "3.99";
  umova::TextToRealResult read = umova::TextToReal(text);
  if (!read.valid || read.used != text.size()) {
    std::fprintf(stderr, "not a number: %.*s\n", static_cast<int>(text.size()), text.data());
    return 1;
  }
  umova::Real6 value = read.value;
  std::printf("text      %.*s\n", static_cast<int>(text.size()), text.data());
  std::printf("bytes     %s\n", Hex(value).c_str());
  std::printf("written   %s\n", umova::RealToText(value).c_str());
  std::printf("fixed     %s\n", umova::RealToText(value, 12, 8).c_str());

  double exact = umova::ToDouble(value);
  umova::Real6Result back = umova::FromDouble(exact);
  std::printf("double    %.17g\n", exact);
  std::printf("back      %s%s\n", Hex(back.value).c_str(),
              back.status == umova::Status::Ok && back.value.Bytes() == value.Bytes()
                  ? " (the same bytes)"
                  : " (NOT the same bytes)");

  umova::Real6Result huge = umova::Mul(value, umova::FromDouble(1e38).value);
  std::printf("x * 1E38  %s\n", huge.status == umova::Status::Overflow
                                    ? "overflow, reported (umova would stop with 205)"
                                    : umova::RealToText(huge.value).c_str());
  return back.value.Bytes() == value.Bytes() ? 0 : 1;
}
