// The handle device on real files, pipes, character devices and a pseudo-terminal.
#include "runtime/text/handle_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/write_statements.h"
#include "support/child_run.h"
#include "test_device.h"

namespace umova::text::test {

using namespace real6;
using namespace test_support;

namespace {

// 84h is 2^3 and 48h adds 72/128, so 8 * 1.5625 = 12.5.
constexpr Real6 TwelveAndAHalf = Real6::FromBytes(0x84, 0, 0, 0, 0, 0x48);

Text Make(const std::string& s) {
  return TextFromBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

std::string Str(const Text& text) {
  return std::string(reinterpret_cast<const char*>(text.chars), text.length);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  return all.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the test opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Counts only what has reached the file, not what still waits in a stream's buffer, so it shows
// when a write took place. A missing file gives -1, an empty one 0.
long FileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

bool IsOpenHandle(int fd) { return fcntl(fd, F_GETFD) != -1; }

// What arrives at `fd` within a short wait.
std::string Available(int fd) {
  std::string got;
  pollfd wait{fd, POLLIN, 0};
  // Reading goes on until 200 ms pass without data, so an empty result means that nothing was sent
  // in that time.
  while (poll(&wait, 1, 200) == 1 && (wait.revents & POLLIN) != 0) {
    char chunk[256];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

class HandleDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The status is one global shared by all streams; an error left by an earlier test would show
    // up in this one.
    IoStatus = 0;
    char pattern[] = "/tmp/umova-streams-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    stream = NewStream();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) const { return dir + "/" + name; }
  void Bind(const std::string& name) { BindStream(*stream, Make(name)); }

  std::string dir;
  std::unique_ptr<TextStream> stream;
};

TEST_F(HandleDeviceTest, FileIsWrittenInBlocksOf128AndAtClose) {
  std::string path = Path("out.txt");
  Bind(path);
  OpenForOutput(*stream);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(stream->mode, ModeOutput);
  // Handles 0 to 4 are the standard ones; an opened file is moved above them.
  EXPECT_GT(stream->handle, 4);
  EXPECT_EQ(stream->transferFn, HandleWrite);
  EXPECT_EQ(stream->flushFn, nullptr);

  WriteText(*stream, TextOf("Ymova"), 0);
  EndLine(*stream);
  EXPECT_EQ(FileSize(path), 0);  // a file is not flushed at a statement's end
  // Seven bytes already wait, so these make 137: the first 128 go out as a full buffer and 9 stay
  // until the close.
  WriteText(*stream, Make(std::string(130, 'a')), 0);
  EndWrite(*stream);
  EXPECT_EQ(FileSize(path), 128);
  // Noted before the close, so that the system can be asked afterwards about this very handle.
  int handle = stream->handle;
  CloseStream(*stream);
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(ReadFile(path), "Ymova\r\n" + std::string(130, 'a'));
  EXPECT_FALSE(IsOpenHandle(handle));
}

TEST_F(HandleDeviceTest, OutputReplacesAnExistingFile) {
  std::string path = Path("old.txt");
  WriteFile(path, "old contents");
  Bind(path);
  OpenForOutput(*stream);
  // Shorter than the old contents, so any part of them left in the file would show after it.
  WriteText(*stream, TextOf("new"), 0);
  CloseStream(*stream);
  EXPECT_EQ(ReadFile(path), "new");
}

TEST_F(HandleDeviceTest, FileIsReadInLoadsOf128) {
  std::string path = Path("in.txt");
  WriteFile(path, "  12.5  \r\n" + std::string(300, 'x') + "\r\nlast line");
  Bind(path);
  OpenForInput(*stream);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(stream->transferFn, HandleRead);
  EXPECT_EQ(stream->flushFn, nullptr);
  EXPECT_EQ(ReadReal(*stream), TwelveAndAHalf);
  // The first call drops the blanks and line end after the number. The second line covers bytes 10
  // to 311, so it begins in the first load and ends in the third.
  SkipLine(*stream);
  SkipLine(*stream);  // across three loads
  EXPECT_EQ(Str(ReadText(*stream, 255)), "last line");
  EXPECT_EQ(ReadChar(*stream), 0x1A);  // the end of the file
  CloseStream(*stream);
  EXPECT_EQ(IoStatus, 0);
}

TEST_F(HandleDeviceTest, AppendCutsOneTrailingCtrlZAndWritesAtTheEnd) {
  // Only the last byte is looked at, and only one is cut: of two Ctrl-Z the first stays. In that
  // expected text the literal is split because "def" would be read as more hex digits of the
  // escape.
  struct Case {
    const char* before;  // nullptr: no file yet
    const char* after;
  } cases[] = {{"abc\x1a", "abcdef"}, {"abc", "abcdef"}, {"a\x1a\x1a", "a\x1a" "def"},
               {"", "def"}, {nullptr, "def"}};
  int n = 0;
  for (const Case& c : cases) {
    std::string path = Path(("append" + std::to_string(n++)).c_str());
    if (c.before != nullptr) WriteFile(path, c.before);
    Bind(path);
    OpenForAppend(*stream);
    EXPECT_EQ(stream->mode, ModeOutput);
    WriteText(*stream, TextOf("def"), 0);
    CloseStream(*stream);
    EXPECT_EQ(IoStatus, 0);
    EXPECT_EQ(ReadFile(path), c.after) << "appending to \"" << (c.before ? c.before : "(none)") << "\"";
  }
}

TEST_F(HandleDeviceTest, FailedOpenPassesTheErrorAndLeavesTheStreamClosed) {
  struct Case {
    void (*open)(TextStream&);
    std::string name;
    // What the handle field holds after the failure: 0 for input, 1 for output and append, not a
    // leftover from the failed open.
    std::uint16_t handle;
  } cases[] = {{OpenForInput, Path("missing"), 0},
               {OpenForOutput, Path("no/such/dir"), 1},
               {OpenForAppend, Path("no/such/dir"), 1}};
  for (const Case& c : cases) {
    // Set back by hand, because the check below reads the status without clearing it.
    IoStatus = 0;
    Bind(c.name);
    c.open(*stream);
    EXPECT_EQ(IoStatus, 2) << c.name;  // file not found
    EXPECT_EQ(stream->mode, ModeClosed);
    EXPECT_EQ(stream->handle, c.handle);
  }
}

// With the open-file limit at 5 or below a new handle cannot be moved above the standard ones
// (the system calls that EINVAL): that is running out of handles, 4, not an invalid access.
TEST_F(HandleDeviceTest, NoRoomAboveTheStandardHandlesIsTooManyOpenFiles) {
  const std::string path = Path("file");
  WriteFile(path, "x");
  TextStream* opened = stream.get();
  // A limit of n allows handles 0 to n - 1, so even 5 leaves nothing above handle 4. The 64 is the
  // counter-case, where the same open must succeed.
  for (int limit : {3, 4, 5, 64}) {
    ChildRun run = RunInChild([opened, &path, limit] {
      // The hard limit is lowered too and can't in general be raised again, so this is done in a
      // child and not in the test's own process.
      rlimit files{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      setrlimit(RLIMIT_NOFILE, &files);
      BindStream(*opened, Make(path));
      OpenForInput(*opened);
      _exit(IoStatus);
    });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, limit == 64 ? 0 : 4) << "an open-file limit of " << limit;
  }
}

TEST_F(HandleDeviceTest, FailedReadLooksLikeTheEndOfInputAndIsReported) {
  Bind(dir);  // a directory opens for reading, but cannot be read
  OpenForInput(*stream);
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(ReadReal(*stream), Real6{});
  // Taking the status also clears it, so the 5 after ReadChar comes from a second failed read, not
  // from this one.
  EXPECT_EQ(TakeIoStatus(), 5);  // EISDIR: access denied
  EXPECT_EQ(stream->bufferPos, stream->bufferEnd);
  EXPECT_EQ(ReadChar(*stream), 0x1A);
  EXPECT_EQ(TakeIoStatus(), 5);
  CloseStream(*stream);
}

// Another program made the input non-blocking: an empty pipe is waited for, not an error.
TEST_F(HandleDeviceTest, NonBlockingInputIsWaitedFor) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  int readEnd = fcntl(pipeFds[0], F_DUPFD, 10);  // above the standard handles: closed with it
  close(pipeFds[0]);
  // With this flag a read from the empty pipe returns at once with an error instead of waiting;
  // the writer's delay makes the first read meet that case.
  fcntl(readEnd, F_SETFL, fcntl(readEnd, F_GETFL) | O_NONBLOCK);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ssize_t written = write(pipeFds[1], "12.5\r\n", 6);
    (void)written;
    close(pipeFds[1]);
  });
  Bind("");
  OpenForInput(*stream);
  // The empty name opens the stream on handle 0 without opening a file; the pipe is then put in
  // its place.
  stream->handle = static_cast<std::uint16_t>(readEnd);
  EXPECT_EQ(ReadReal(*stream), TwelveAndAHalf);
  EXPECT_EQ(IoStatus, 0);
  CloseStream(*stream);
  // The writer uses pipeFds by reference, so it must have ended before the array goes out of
  // scope.
  writer.join();
}

TEST_F(HandleDeviceTest, CharacterDeviceIsFlushedAndPassesItsErrors) {
  Bind("/dev/null");
  OpenForOutput(*stream);
  EXPECT_EQ(stream->transferFn, HandleCharWrite);
  EXPECT_EQ(stream->flushFn, HandleCharWrite);
  WriteText(*stream, TextOf("gone"), 0);
  EndLine(*stream);
  // The statement's end has passed the text on; in a disk file's stream it would still be waiting
  // here.
  EXPECT_EQ(stream->bufferPos, 0);
  CloseStream(*stream);
  EXPECT_EQ(IoStatus, 0);

  Bind("/dev/full");  // a device, not a disk file: disk full as the system says it, not 101
  OpenForOutput(*stream);
  WriteText(*stream, TextOf("full"), 0);
  EndLine(*stream);
  EXPECT_EQ(TakeIoStatus(), 39);
  EXPECT_EQ(stream->bufferPos, 0);  // not written again
  CloseStream(*stream);
  // The failed text was dropped from the buffer, so the close has nothing to write and raises no
  // second error.
  EXPECT_EQ(IoStatus, 0);
}

TEST_F(HandleDeviceTest, TerminalGetsEveryStatementAtItsEnd) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string slave = ptsname(master);
  int raw = open(slave.c_str(), O_RDWR | O_NOCTTY);  // keeps the terminal up, in raw mode
  ASSERT_GE(raw, 0);
  termios mode{};
  tcgetattr(raw, &mode);
  // Raw mode turns off the terminal's output processing, which could otherwise add a CR before the
  // LF and change the bytes expected at the master side.
  cfmakeraw(&mode);
  tcsetattr(raw, TCSANOW, &mode);

  Bind(slave);
  OpenForOutput(*stream);
  EXPECT_EQ(stream->flushFn, HandleCharWrite);
  WriteText(*stream, TextOf("vvedit x"), 0);
  // The statement isn't finished yet, so its text must still be in the buffer.
  EXPECT_EQ(Available(master), "");
  EndLine(*stream);
  EXPECT_EQ(Available(master), "vvedit x\r\n");
  WriteText(*stream, TextOf("q="), 0);
  // Ends a statement without a line end, and this too must bring the text out.
  EndWrite(*stream);
  EXPECT_EQ(Available(master), "q=");
  CloseStream(*stream);
  EXPECT_EQ(IoStatus, 0);
  close(raw);
  close(master);
}

TEST(StandardHandlesTest, EmptyNameUsesHandlesZeroAndOneWithoutClosingThem) {
  ChildRun run = RunInChild(
      [] {
        BindStream(StdInput, Text{});
        OpenForInput(StdInput);
        BindStream(StdOutput, Text{});
        OpenForOutput(StdOutput);
        // Each step has its own exit code, 1 to 3, so a failure tells where the child stopped.
        if (StdInput.handle != 0 || StdOutput.handle != 1 || StdOutput.flushFn != nullptr) _exit(1);
        Real6 value = ReadReal(StdInput);
        SkipLine(StdInput);
        WriteText(StdOutput, TextOf("x="), 0);
        WriteReal(StdOutput, value, 0, 1);
        EndLine(StdOutput);
        // This bar goes directly to the handle and so overtakes the buffered line: the output
        // begins with "|", and "x=12.5" follows only at the close.
        if (write(1, "|", 1) != 1) _exit(2);  // a pipe is not flushed at the statement's end
        CloseStream(StdOutput);
        CloseStream(StdInput);
        if (write(1, "|", 1) != 1) _exit(3);  // handle 1 is still open
        _exit(IoStatus);
      },
      "  12.5\r\n");
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "|x=12.5\r\n|");
}

TEST(StandardHandlesTest, StandardOutputOnATerminalIsFlushedAtEachStatement) {
  ChildRun run = RunInChild([] {
    // Handle 1 is about to become the terminal; this copy keeps a way to the pipe that the parent
    // reads.
    int report = dup(1);
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(1);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    termios mode{};
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
    // Must come before the open, which picks the flush function by what handle 1 is at that
    // moment.
    dup2(slave, 1);
    BindStream(StdOutput, Text{});
    OpenForOutput(StdOutput);
    // Width 3 puts one blank before "hi"; it is the blank after "flushed:" in the expected output.
    WriteText(StdOutput, TextOf("hi"), 3);
    EndLine(StdOutput);
    std::string got = (StdOutput.flushFn == HandleCharWrite ? "flushed:" : "not flushed:") +
                      Available(master);
    if (write(report, got.data(), got.size()) < 0) _exit(2);
    _exit(IoStatus);
  });
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "flushed: hi\r\n");
}

TEST(FullFileTest, AShortWriteToAFileIs101AndIsNotRepeated) {
  char pattern[] = "/tmp/umova-streams-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string path = std::string(pattern) + "/limited";
  ChildRun run = RunInChild([&path] {
    // By default this signal ends the process when a file passes its size limit; ignored, it lets
    // the write return short or fail.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);  // the file takes 100 bytes and no more
    BindStream(StdOutput, Make(path));
    OpenForOutput(StdOutput);
    // One full buffer of 128, of which the file takes 100. The other 28 are lost, not tried again,
    // and the status is 101.
    WriteBlanks(StdOutput, 128);
    std::uint16_t first = TakeIoStatus();
    // These wait until the close, where the file is already at its limit. That write fails
    // outright and is reported as 101 as well, not as the system's own disk-full number, 39.
    WriteBlanks(StdOutput, 10);
    CloseStream(StdOutput);
    _exit(first == 101 && IoStatus == 101 ? 0 : 1);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(FileSize(path), 100);
  std::filesystem::remove_all(pattern);
}

}  // namespace

}  // namespace umova::text::test
