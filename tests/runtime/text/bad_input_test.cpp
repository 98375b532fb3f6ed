// Any input at all, cut into loads of any size: ReadReal gives a number, 0 with 106, or 0 at
// the end of input, takes exactly the bytes a simple model of the token takes, and SkipLine
// then drops exactly one line. The stream lives on the heap, so the sanitizer sees any byte
// read or written outside its buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "test_device.h"

namespace umova::text::test {

using namespace decimal;
using namespace real6;

namespace {

std::string Quoted(const std::vector<std::string>& loads) {
  std::string out = "{";
  for (const std::string& load : loads) {
    out += "\"";
    for (char ch : load) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(ch));
      out += hex;
    }
    out += "\", ";
  }
  return out + "}";
}

// The input as one byte sequence; after the last load the input has ended.
std::string Joined(const std::vector<std::string>& loads, std::size_t from) {
  std::string all;
  for (std::size_t i = from; i < loads.size(); ++i) all += loads[i];
  return all;
}

struct TokenModel {
  std::string token;
  std::size_t end;  // index of the first byte not taken
};

TokenModel ModelToken(const std::string& input) {
  std::size_t i = 0;
  while (i < input.size() && static_cast<unsigned char>(input[i]) <= 0x20 && input[i] != 0x1A) ++i;
  if (i < input.size() && input[i] == 0x1A) return {"", i};
  std::size_t start = i;
  while (i < input.size() && static_cast<unsigned char>(input[i]) > 0x20 && i - start < 64) ++i;
  return {input.substr(start, i - start), i};
}

std::size_t ModelLineSkip(const std::string& input, std::size_t i) {
  while (i < input.size() && input[i] != 0x1A) {
    if (input[i++] == '\r') return i < input.size() && input[i] == '\n' ? i + 1 : i;
  }
  return i;
}

std::string Rest(const TextStream& stream) {
  return Unread(stream) + Joined(Device().loads, Device().nextLoad);
}

// Mostly the bytes of numbers, so that valid numbers, long tokens and near misses all come up;
// separators are rarer in `dense` inputs, which makes tokens of 64 bytes and more.
char RandomByte(std::mt19937& random, bool dense) {
  static const char digits[] = "0123456789000.eE+-$";
  static const char others[] = " \t\r\n\x1a" "abcF,";
  int pick = std::uniform_int_distribution<int>(0, 99)(random);
  auto from = [&random](const char* set, std::size_t size) {
    return set[std::uniform_int_distribution<std::size_t>(0, size - 2)(random)];
  };
  if (pick < (dense ? 90 : 60)) return from(digits, sizeof digits);
  if (pick < 95) return from(others, sizeof others);
  return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
}

std::vector<std::string> RandomLoads(std::mt19937& random) {
  std::vector<std::string> loads(std::uniform_int_distribution<std::size_t>(0, 5)(random));
  bool dense = std::uniform_int_distribution<int>(0, 3)(random) == 0;
  for (std::string& load : loads) {
    int size = std::uniform_int_distribution<int>(0, 3)(random) == 0
                   ? std::uniform_int_distribution<int>(1, 3)(random)
                   : std::uniform_int_distribution<int>(1, 128)(random);
    for (int i = 0; i < size; ++i) load += RandomByte(random, dense);
  }
  return loads;
}

TEST(BadInputTest, AnyBytesGiveANumberOr106AndTakeOnlyTheToken) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::string> loads = RandomLoads(random);
    ResetDevice();
    IoStatus = 0;
    auto stream = OpenTestStream(ModeInput);
    Device().loads = loads;
    const std::string input = Joined(loads, 0);
    TokenModel model = ModelToken(input);

    Real6 value = ReadReal(*stream);

    std::uint16_t status = 0;
    Real6 expected{};
    if (!model.token.empty()) {
      TextToRealResult number = TextToReal(reinterpret_cast<const std::uint8_t*>(model.token.data()),
                                           static_cast<std::uint8_t>(model.token.size()));
      if (number.valid && number.left == 0) {
        expected = number.value;
      } else {
        status = 106;
      }
    }
    ASSERT_EQ(IoStatus, status) << "ReadReal over " << Quoted(loads);
    ASSERT_EQ(value, expected) << "ReadReal over " << Quoted(loads);
    ASSERT_EQ(Rest(*stream), input.substr(model.end)) << "ReadReal over " << Quoted(loads);
    ASSERT_LE(stream->bufferPos, stream->bufferEnd);

    if (status != 0) continue;
    SkipLine(*stream);
    ASSERT_EQ(Rest(*stream), input.substr(ModelLineSkip(input, model.end)))
        << "SkipLine after ReadReal over " << Quoted(loads);
  }
}

}  // namespace

}  // namespace umova::text::test
