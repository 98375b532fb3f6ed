// The converter's three file descriptors, and its messages on the third.
#pragma once

#include <string_view>

namespace umova::converter {

struct Streams {
  int in;
  int out;
  int err;
};

// Writes "real6: " and the message as one line to the descriptor, at once (waiting while a
// non-blocking one is full).
void Complain(int fd, std::string_view message);

}  // namespace umova::converter
