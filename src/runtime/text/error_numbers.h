// The operating system's errors as the handle device reports them: the DOS-style numbers of
// the handle functions, so that a failure of the system is never taken for one of the
// program's own input/output numbers (100 to 106), a critical error (150 to 181) or a run-time
// error (200 to 215).
//
//   errno                                    number  meaning
//   ENOENT                                        2  file not found
//   ENOTDIR, ENAMETOOLONG, ELOOP                  3  path not found
//   EMFILE, ENFILE                                4  too many open files
//   EACCES, EPERM, EISDIR, ETXTBSY, EEXIST        5  access denied
//   EBADF                                         6  invalid handle
//   ENOMEM, ENOBUFS                               8  not enough memory
//   EINVAL                                       12  invalid access
//   EROFS                                        19  disk write-protected
//   ENXIO, ENODEV, ENOMEDIUM                     21  drive not ready
//   ESPIPE                                       25  seek error
//   ENOSPC, EDQUOT, EFBIG                        39  disk full (a device; a short write to a
//                                                    disk file is 101)
//   any other (EIO, EPIPE, ECONNRESET, ...)      31  general failure
#pragma once

#include <cstdint>

namespace umova::text {

// The number of every failure that has none of its own.
inline constexpr std::uint16_t GeneralFailure = 31;

// The number for the errno value `error`; never 0.
std::uint16_t ErrorNumberOf(int error);

}  // namespace umova::text
