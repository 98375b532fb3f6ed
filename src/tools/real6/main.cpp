// real6: the converter between six-byte reals and their decimal text (see usage.cpp).
#include <string_view>
#include <vector>

#include "tools/real6/converter.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return umova::converter::RunConverter(arguments, umova::converter::Streams{0, 1, 2});
}
