// The converter: runs one command line with its three file descriptors and returns the exit
// code (exit_codes.h).
#pragma once

#include <string_view>
#include <vector>

#include "tools/real6/streams.h"

namespace umova::converter {

int RunConverter(const std::vector<std::string_view>& arguments, Streams streams);

}  // namespace umova::converter
