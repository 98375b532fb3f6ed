// The converter when its descriptors misbehave or go slowly: output that fails on every path,
// non-blocking descriptors, input that comes a value at a time, a small stack. Each run ends
// with the documented code and message, never hangs, and loses nothing it could write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "umova/real6.h"

namespace umova::converter::test {

namespace {

using Clock = std::chrono::steady_clock;

struct Ending {
  bool ended;     // false: killed after the time allowed
  bool exited;
  int code;       // the exit code, or minus the signal
  std::string errors;
};

// The converter started with `arguments`; `arrange` sets up its descriptors in the child
// (after fork, before exec). Its messages go to a file.
class Converter {
 public:
  Converter(const std::vector<std::string>& arguments, const std::function<void()>& arrange) {
    errors_ = std::tmpfile();
    if (errors_ == nullptr) std::abort();
    fcntl(fileno(errors_), F_SETFD, FD_CLOEXEC);
    std::vector<std::string> words{UMOVA_REAL6_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      dup2(fileno(errors_), 2);
      arrange();
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Converter() {
    if (!reaped_) Wait(0);
    std::fclose(errors_);
  }

  // Waits up to `seconds` for the end; kills the converter after that.
  Ending Wait(int seconds) {
    Ending ending{};
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return ending;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reaped_ = true;
    ending.ended = true;
    ending.exited = WIFEXITED(status);
    ending.code = ending.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::rewind(errors_);
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, errors_)) > 0;) {
      ending.errors.append(chunk, n);
    }
    return ending;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::FILE* errors_ = nullptr;
};

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

struct Pipe {
  Pipe() {
    // Close-on-exec, so that a converter holds only the ends it was given.
    if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (fds[0] >= 0) close(fds[0]);
    fds[0] = -1;
  }
  void CloseWrite() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  int fds[2];
};

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// In the child: `fd` becomes `target`.
void Onto(int fd, int target) {
  if (fd != target) {
    dup2(fd, target);
  } else {
    fcntl(fd, F_SETFD, 0);
  }
}

// The converter between two pipes the test holds the other ends of: it reads input.fds[0]
// and writes output.fds[1]. `more` sets up the rest in the child.
struct PipedConverter {
  explicit PipedConverter(const std::vector<std::string>& arguments,
                          const std::function<void()>& more = [] {})
      : converter(arguments, [this, &more] {
          Onto(input.fds[0], 0);
          Onto(output.fds[1], 1);
          more();
        }) {
    input.CloseRead();
    output.CloseWrite();
  }
  Pipe input;
  Pipe output;
  Converter converter;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EAGAIN) {
      pollfd room{fd, POLLOUT, 0};
      poll(&room, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file of its own holding `text`, already unlinked and read from its start: input that is
// all ready at once. -1 when no file could be made.
int InputFile(const std::string& text) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return -1;
  int fd = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
  std::fclose(file);
  if (fd >= 0 && (!WriteAll(fd, text) || lseek(fd, 0, SEEK_SET) != 0)) {
    close(fd);
    fd = -1;
  }
  return fd;
}

// Reads `fd` until it ends, or up to `until` bytes (0: no such limit).
std::string ReadAll(int fd, std::size_t until = 0) {
  std::string text;
  char chunk[65536];
  while (until == 0 || text.size() < until) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

// Reads until `text` has come or `seconds` have passed.
bool AwaitText(int fd, const std::string& text, int seconds, std::string* seen) {
  auto deadline = Clock::now() + std::chrono::seconds(seconds);
  char chunk[4096];
  while (seen->find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    seen->append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

std::string Records(int count) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    umova::Real6 v = umova::FromInteger(i * 7919 - count);
    records.append(reinterpret_cast<const char*>(v.Bytes().data()), 6);
  }
  return records;
}

std::string HexWords(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += "81 00 00 00 00 " + std::to_string(i % 10) + "0\n";
  return words;
}

std::string Numbers(int count) {
  std::string numbers;
  for (int i = 0; i < count; ++i) numbers += std::to_string(i) + ".5\n";
  return numbers;
}

// Every way the converter writes, with an input of the kind it reads.
struct OutputPath {
  const char* name;
  std::vector<std::string> arguments;
  std::string (*input)(int count);
};

const OutputPath OutputPaths[] = {
    {"decode", {"decode"}, HexWords},
    {"decode --exact", {"decode", "--exact"}, HexWords},
    {"decode --binary", {"decode", "--binary"}, Records},
    {"encode", {"encode"}, Numbers},
    {"encode --binary", {"encode", "--binary"}, Numbers},
};

// An input that never ends: `block` again and again, until the converter stops reading.
class EndlessInput {
 public:
  explicit EndlessInput(std::string block) : writer_([this, block] {
    while (WriteAll(pipe_.fds[1], block)) {
    }
  }) {}
  ~EndlessInput() {
    pipe_.CloseRead();  // the writer's next write fails, if the converter has not ended it
    writer_.join();
  }
  int ReadEnd() const { return pipe_.fds[0]; }
  // The parent's copy of the read end: gone once the converter holds its own.
  void HandedOver() { pipe_.CloseRead(); }

 private:
  Pipe pipe_;
  std::thread writer_;
};

class ConverterFaultsTest : public ::testing::Test {
 protected:
  // Writes that fail must fail, not kill the test.
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }
};

// `yes 1.5 | real6 encode > /dev/full` and `... | head -1` with SIGPIPE ignored: every path
// stops at the first failed write, says why and ends with 1, however much input is left.
TEST_F(ConverterFaultsTest, EveryOutputPathStopsAtTheFirstFailedWrite) {
  for (const OutputPath& path : OutputPaths) {
    for (bool full : {true, false}) {
      const char* what = full ? "/dev/full" : "a reader that has gone";
      Pipe output;
      output.CloseRead();
      int outputFd = output.fds[1];
      EndlessInput input(path.input(1000));
      int inputFd = input.ReadEnd();
      Converter converter(path.arguments, [full, outputFd, inputFd] {
        Onto(inputFd, 0);
        if (full) {
          int fd = open("/dev/full", O_WRONLY);
          Onto(fd, 1);
        } else {
          signal(SIGPIPE, SIG_IGN);
          Onto(outputFd, 1);
        }
      });
      input.HandedOver();
      output.CloseWrite();
      Ending ending = converter.Wait(10);
      ASSERT_TRUE(ending.ended) << path.name << " > " << what << ": never ended";
      EXPECT_EQ(ending.code, 1) << path.name << " > " << what;
      EXPECT_EQ(ending.errors, std::string("real6: cannot write the output: ") +
                                   (full ? "No space left on device" : "Broken pipe") + "\n")
          << path.name << " > " << what;
    }
  }
}

// Standard output a non-blocking pipe that is full when the converter starts and is read only
// after 0.3 s: the converter waits, as umova does, and writes every line.
TEST_F(ConverterFaultsTest, AFullNonBlockingOutputIsWaitedFor) {
  constexpr int Count = 20000;
  for (const OutputPath& path : OutputPaths) {
    Pipe output;
    SetNonBlocking(output.fds[1]);
    std::string filler;
    for (std::string block(4096, 'f'); write(output.fds[1], block.data(), block.size()) > 0;) {
      filler += block;
    }
    int inputFd = InputFile(path.input(Count));
    ASSERT_GE(inputFd, 0) << path.name;
    int outputFd = output.fds[1];
    Converter converter(path.arguments, [inputFd, outputFd] {
      Onto(inputFd, 0);
      Onto(outputFd, 1);
    });
    close(inputFd);
    output.CloseWrite();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string written = ReadAll(output.fds[0]);
    Ending ending = converter.Wait(10);
    ASSERT_TRUE(ending.ended) << path.name;
    EXPECT_EQ(ending.errors, "") << path.name;
    EXPECT_EQ(ending.code, 0) << path.name;
    ASSERT_GE(written.size(), filler.size()) << path.name;
    written.erase(0, filler.size());
    std::size_t expected = path.arguments.back() == "--binary" && path.arguments[0] == "encode"
                               ? 6u * Count
                               : 0;
    if (expected != 0) {
      EXPECT_EQ(written.size(), expected) << path.name;
    } else {
      EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), Count) << path.name;
    }
  }
}

// The same for the messages: standard error a full non-blocking pipe, read after 0.3 s.
TEST_F(ConverterFaultsTest, AFullNonBlockingStandardErrorIsWaitedFor) {
  Pipe errors;
  SetNonBlocking(errors.fds[1]);
  std::size_t filler = 0;
  for (std::string block(4096, 'f'); write(errors.fds[1], block.data(), block.size()) > 0;) {
    filler += block.size();
  }
  int errorsFd = errors.fds[1];
  Converter converter({"encode", "abc"}, [errorsFd] { Onto(errorsFd, 2); });
  errors.CloseWrite();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string said = ReadAll(errors.fds[0]);
  EXPECT_EQ(converter.Wait(10).code, 1);
  ASSERT_GE(said.size(), filler);
  EXPECT_EQ(said.substr(filler),
            "real6: value 1: \"abc\" is not a number, or its value is out of range\n");
}

// Standard input a non-blocking pipe that the converter empties faster than it is filled: it
// waits for more instead of taking "nothing yet" for a failure.
TEST_F(ConverterFaultsTest, ANonBlockingInputIsWaitedFor) {
  for (const OutputPath& path : OutputPaths) {
    if (path.arguments[0] == "encode" && path.arguments.size() > 1) continue;  // binary output
    PipedConverter run(path.arguments, [] { SetNonBlocking(0); });
    std::string all = path.input(30);
    for (std::size_t at = 0; at < all.size(); at += 60) {
      ASSERT_TRUE(WriteAll(run.input.fds[1], all.substr(at, 60)));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.input.CloseWrite();
    std::string written = ReadAll(run.output.fds[0]);
    Ending ending = run.converter.Wait(10);
    ASSERT_TRUE(ending.ended) << path.name;
    EXPECT_EQ(ending.errors, "") << path.name;
    EXPECT_EQ(ending.code, 0) << path.name;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 30) << path.name;
  }
}

// `(echo 81 00 00 00 00 00; sleep 1.5; echo 82 00 00 00 00 00) | real6 decode`: a filter
// writes what it has before it waits for more input, so each value comes out while the input
// is still open, as it would for a line typed at a terminal.
TEST_F(ConverterFaultsTest, EachValueComesOutBeforeTheNextInputIsAwaited) {
  struct Case {
    std::vector<std::string> arguments;
    std::string first, second;  // two inputs, sent apart
    std::string firstOut, secondOut;
  };
  const std::string one("\x81\0\0\0\0\0", 6), minusTwo("\x82\0\0\0\0\x80", 6);
  const Case cases[] = {
      {{"decode"}, "81 00 00 00 00 00\n", "82 00 00 00 00 80\n", " 1.0000000000E+00\n",
       "-2.0000000000E+00\n"},
      {{"decode", "--binary", "--decimals", "1"}, one, minusTwo, "1.0\n", "-2.0\n"},
      {{"encode"}, "1\n", "-2\n", "81 00 00 00 00 00\n", "82 00 00 00 00 80\n"},
      {{"encode", "--binary"}, "1\n", "-2\n", one, minusTwo},
  };
  for (const Case& c : cases) {
    std::string name = Joined(c.arguments);
    PipedConverter run(c.arguments);
    std::string seen;
    ASSERT_TRUE(WriteAll(run.input.fds[1], c.first));
    EXPECT_TRUE(AwaitText(run.output.fds[0], c.firstOut, 10, &seen))
        << name << ": nothing came out while the input stayed open";
    ASSERT_TRUE(WriteAll(run.input.fds[1], c.second));
    EXPECT_TRUE(AwaitText(run.output.fds[0], c.firstOut + c.secondOut, 10, &seen)) << name;
    run.input.CloseWrite();
    seen += ReadAll(run.output.fds[0]);
    EXPECT_EQ(seen, c.firstOut + c.secondOut) << name;
    EXPECT_EQ(run.converter.Wait(10).code, 0) << name;
  }
}

// While input is ready, the output is not written a value at a time: from a file, it goes out
// in blocks of 64 KiB. A socket of packets keeps every write apart, so the test can count them.
TEST_F(ConverterFaultsTest, InputThatIsReadyGoesOutInLargeBlocks) {
  constexpr int Count = 40000;
  constexpr std::size_t Block = std::size_t{1} << 16;
  for (const OutputPath& path : OutputPaths) {
    int inputFd = InputFile(path.input(Count));
    ASSERT_GE(inputFd, 0) << path.name;
    int packets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, packets), 0);
    int size = 4 << 20;
    setsockopt(packets[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    setsockopt(packets[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    int outputFd = packets[1];
    Converter converter(path.arguments, [inputFd, outputFd] {
      Onto(inputFd, 0);
      Onto(outputFd, 1);
    });
    close(inputFd);
    close(packets[1]);
    std::size_t bytes = 0;
    int writes = 0;
    std::vector<char> packet(2 * Block);
    for (ssize_t n; (n = recv(packets[0], packet.data(), packet.size(), 0)) > 0;) {
      bytes += static_cast<std::size_t>(n);
      ++writes;
    }
    close(packets[0]);
    EXPECT_EQ(converter.Wait(10).code, 0) << path.name;
    EXPECT_LE(writes, static_cast<int>((bytes + Block - 1) / Block)) << path.name << ": " << bytes
                                                                     << " bytes";
  }
}

// `ulimit -s 64; real6 decode 81 00 00 00 00 00`: the converter's buffers are not on the
// stack, so a small stack limit is enough for every path.
TEST_F(ConverterFaultsTest, ASmallStackIsEnough) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {{"decode", "81", "00", "00", "00", "00", "00"}, "", " 1.0000000000E+00\n"},
      {{"decode", "--exact"}, "7D CD CC CC CC 4C", "0.1000000000000227373675443232059478759765625\n"},
      {{"decode", "--binary", "--decimals", "2"}, std::string("\x82\0\0\0\0\x80", 6), "-2.00\n"},
      {{"encode", "3.99"}, "", "82 C3 F5 28 5C 7F\n"},
      {{"--help"}, "", ""},
  };
  for (const Case& c : cases) {
    PipedConverter run(c.arguments, [] {
      rlimit small{64 * 1024, 64 * 1024};
      setrlimit(RLIMIT_STACK, &small);
    });
    ASSERT_TRUE(WriteAll(run.input.fds[1], c.input));
    run.input.CloseWrite();
    std::string written = ReadAll(run.output.fds[0]);
    Ending ending = run.converter.Wait(10);
    EXPECT_EQ(ending.code, 0) << Joined(c.arguments);
    if (!c.output.empty()) {
      EXPECT_EQ(written, c.output) << Joined(c.arguments);
    }
  }
}

}  // namespace

}  // namespace umova::converter::test
