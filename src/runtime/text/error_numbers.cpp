/*
 * Translates errno values into DOS-style numbers by searching a small table from front to back.
 */
#include "runtime/text/error_numbers.h"

#include <cerrno>

namespace umova::text {

namespace {

struct ErrorNumber {
  int error;
  std::uint16_t number;
};

// In the order of the table in error_numbers.h.
constexpr ErrorNumber ErrorNumbers[] = {
    {ENOENT, 2},
    {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},
    {EMFILE, 4}, {ENFILE, 4},
    {EACCES, 5}, {EPERM, 5}, {EISDIR, 5}, {ETXTBSY, 5}, {EEXIST, 5},
    {EBADF, 6},
    {ENOMEM, 8}, {ENOBUFS, 8},
    {EINVAL, 12},
    {EROFS, 19},
    {ENXIO, 21}, {ENODEV, 21}, {ENOMEDIUM, 21},
    {ESPIPE, 25},
    {ENOSPC, 39}, {EDQUOT, 39}, {EFBIG, 39},
};

}  // namespace

std::uint16_t ErrorNumberOf(int error) {
  for (const ErrorNumber& entry : ErrorNumbers) {
    if (entry.error == error) return entry.number;
  }
  // Values without a row end here: ENFILE returns 4 from the loop, while EIO matches nothing and
  // gives 31.
  return GeneralFailure;
}

}  // namespace umova::text
