// A write that a signal interrupts, or that finds a non-blocking descriptor full, is repeated:
// no byte is lost and no error is reported.
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "runtime/text/handle_device.h"
#include "runtime/text/io_status.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/write_statements.h"
#include "test_device.h"

namespace umova::text::test {

namespace {

std::atomic<int> alarms{0};
void CountAlarm(int) { ++alarms; }

// Fills a pipe to the brim, so that the next write blocks until the pipe is drained. The pipe
// is left non-blocking when `keepNonBlocking`.
std::size_t Fill(int fd, bool keepNonBlocking = false) {
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t filled = 0;
  char chunk[4096] = {};
  for (ssize_t n; (n = write(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR);) {
    if (n > 0) filled += static_cast<std::size_t>(n);
  }
  for (ssize_t n; (n = write(fd, chunk, 1)) > 0;) filled += static_cast<std::size_t>(n);
  if (!keepNonBlocking) fcntl(fd, F_SETFL, flags);
  return filled;
}

// What a thread drains from a pipe, after a pause, until the pipe's last writer has gone.
struct Drain {
  std::size_t drained = 0;
  std::string tail;  // the last 128 bytes

  void From(int fd) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EAGAIN);) {
      if (n <= 0) continue;
      drained += static_cast<std::size_t>(n);
      tail.append(chunk, static_cast<std::size_t>(n));
      if (tail.size() > 128) tail.erase(0, tail.size() - 128);
    }
  }
};

TEST(InterruptedWriteTest, SignalsDuringABlockedWriteLoseNoByte) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::size_t filled = Fill(pipeFds[1]);

  // The signals go to this thread only, and interrupt its write (no automatic restart).
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
  std::size_t drained = 0;
  std::string tail;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    char chunk[4096];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) {
      drained += static_cast<std::size_t>(n);
      tail.append(chunk, static_cast<std::size_t>(n));
      if (tail.size() > 128) tail.erase(0, tail.size() - 128);
    }
  });
  pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
  struct sigaction action {};
  action.sa_handler = CountAlarm;
  sigaction(SIGALRM, &action, nullptr);  // stays: a late alarm must not end the tests
  itimerval every20ms{{0, 20000}, {0, 20000}};
  setitimer(ITIMER_REAL, &every20ms, nullptr);

  IoStatus = 0;
  auto stream = NewStream();
  std::string name = "/proc/self/fd/" + std::to_string(pipeFds[1]);
  BindStream(*stream, TextFromBytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
  OpenForOutput(*stream);
  ASSERT_EQ(stream->transferFn, HandleWrite);
  std::string line(126, 'z');
  WriteText(*stream, TextFromBytes(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), 0);
  EndLine(*stream);  // the 128th byte: the blocked write
  std::uint16_t status = IoStatus;

  itimerval stop{};
  setitimer(ITIMER_REAL, &stop, nullptr);
  CloseStream(*stream);
  close(pipeFds[1]);
  reader.join();
  close(pipeFds[0]);

  EXPECT_EQ(status, 0);
  EXPECT_GT(alarms.load(), 0);
  EXPECT_EQ(drained, filled + 128);
  EXPECT_EQ(tail, line + "\r\n");
}

// Another program made the pipe non-blocking: a full pipe is waited for, not an error that
// drops the buffer.
TEST(NonBlockingWriteTest, AFullPipeIsWaitedForAndLosesNoByte) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::size_t filled = Fill(pipeFds[1], true);
  Drain drain;
  std::thread reader([&] { drain.From(pipeFds[0]); });

  IoStatus = 0;
  auto stream = NewStream();
  BindStream(*stream, Text{});
  OpenForOutput(*stream);
  // Above the standard handles 0 to 4, so that the stream closes it.
  int writeEnd = fcntl(pipeFds[1], F_DUPFD, 10);
  close(pipeFds[1]);
  stream->handle = static_cast<std::uint16_t>(writeEnd);
  stream->transferFn = HandleWrite;
  std::string line(128, 'n');
  std::memcpy(stream->buffer, line.data(), line.size());
  stream->bufferPos = 128;
  std::uint16_t status = HandleWrite(*stream);
  CloseStream(*stream);
  reader.join();
  close(pipeFds[0]);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(drain.drained, filled + 128);
  EXPECT_EQ(drain.tail, line);
}

}  // namespace

}  // namespace umova::text::test
