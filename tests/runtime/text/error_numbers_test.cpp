// The operating system's errors in the handle functions' own numbers.
#include "runtime/text/error_numbers.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "support/child_run.h"

namespace umova::text::test {

using namespace test_support;

namespace {

TEST(ErrorNumbers, EachErrorHasItsDosNumber) {
  struct Case {
    int error;
    std::uint16_t number;
  } cases[] = {
      {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},   {EMFILE, 4},     {ENFILE, 4},
      {EACCES, 5},  {EPERM, 5},   {EISDIR, 5},       {ETXTBSY, 5}, {EEXIST, 5},     {EBADF, 6},
      {ENOMEM, 8},  {ENOBUFS, 8}, {EINVAL, 12},      {EROFS, 19},  {ENXIO, 21},     {ENODEV, 21},
      {ENOMEDIUM, 21}, {ESPIPE, 25}, {ENOSPC, 39},   {EDQUOT, 39}, {EFBIG, 39},
      // Everything else is a general failure.
      {EIO, 31}, {EPIPE, 31}, {ECONNRESET, 31}, {ETIMEDOUT, 31}, {EAGAIN, 31}, {0, 31},
      {-1, 31}, {100000, 31},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberOf(c.error), c.number) << "errno " << c.error;
}

// Whatever the system says, its number is none of the program's own input/output numbers, no
// critical error and no run-time error.
TEST(ErrorNumbers, NoErrorLooksLikeOneOfTheProgramsOwn) {
  for (int error = -1; error < 4096; ++error) {
    std::uint16_t number = ErrorNumberOf(error);
    EXPECT_NE(number, 0) << "errno " << error;
    EXPECT_FALSE(number >= 100 && number <= 106) << "errno " << error;
    EXPECT_FALSE(number >= 150 && number <= 182) << "errno " << error;
    EXPECT_FALSE(number >= 200 && number <= 215) << "errno " << error;
  }
}

// A connection reset on standard input (ECONNRESET, 104 on Linux) is a general failure, not
// "not open for input".
TEST(ErrorNumbers, AResetConnectionOnStandardInputIsAGeneralFailure) {
  ChildRun run = RunInChild([] {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(90);
    dup2(ends[0], 0);
    // The other end goes away with a byte it never read: the connection is reset.
    if (write(0, "x", 1) != 1) _exit(91);
    close(ends[1]);
    TakeIoStatus();
    BindStream(StdInput, Text{});
    OpenForInput(StdInput);
    ReadReal(StdInput);
    _exit(TakeIoStatus());
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, GeneralFailure);
}

}  // namespace

}  // namespace umova::text::test
