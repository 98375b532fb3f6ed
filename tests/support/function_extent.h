// Where a function of the running test program ends: its size as the program's own symbol
// table gives it, so that a test can say that an address lies inside that function's code in
// any build type and with any instrumentation.
#pragma once

#include <cstdint>
#include <optional>

namespace umova::test_support {

// The size in bytes of the function whose code starts at `offset` (from the start of the
// executable's image, as __executable_start marks it), or nothing when the symbol table of
// /proc/self/exe has no such function.
std::optional<std::uint64_t> FunctionSizeAt(std::uint64_t offset);

}  // namespace umova::test_support
