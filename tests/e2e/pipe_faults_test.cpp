// The program when its standard handles misbehave: input closed, at its end or failing;
// output closed, full, or a pipe whose reader has gone. Each case ends with a documented exit
// code and never hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>

#include "built_programs.h"
#include "piped_program.h"

namespace umova::e2e {

namespace {

struct Ending {
  bool exited;
  int code;
  std::string output;  // what reached a captured standard output
};

// Runs the program with its handles set up by `arrange` in the child (after fork, before
// exec). Standard output is captured through a pipe unless `arrange` replaces it. Kills the
// program if it has not ended within ten seconds.
Ending RunWith(const std::function<void()>& arrange, const std::string& input = "") {
  int out[2];
  int in[2];
  if (pipe(out) != 0 || pipe(in) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    arrange();
    std::string path = Umova();
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  signal(SIGPIPE, SIG_IGN);
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
    // the program may have closed its input already
  }
  close(in[1]);
  Ending ending{};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char chunk[256];
  for (;;) {
    pollfd readable{out[0], POLLIN, 0};
    if (poll(&readable, 1, 50) > 0) {
      ssize_t n = read(out[0], chunk, sizeof chunk);
      if (n > 0) ending.output.append(chunk, static_cast<std::size_t>(n));
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      while (read(out[0], chunk, sizeof chunk) > 0) {
      }
      ending.exited = WIFEXITED(status);
      ending.code = ending.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      ADD_FAILURE() << "the program hung";
      break;
    }
  }
  close(out[0]);
  return ending;
}

void OpenOnto(const char* path, int flags, int fd) {
  int opened = open(path, flags);
  if (opened < 0) _exit(126);
  dup2(opened, fd);
  close(opened);
}

TEST(PipeFaults, InputClosedAtItsEndOrFailingActsAsTheBreakKey) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"closed", [] { close(0); }},
      {"at its end", [] { OpenOnto("/dev/null", O_RDONLY, 0); }},
      {"failing (a directory)", [] { OpenOnto("/", O_RDONLY, 0); }},
  };
  for (const Case& c : cases) {
    Ending ending = RunWith(c.arrange);
    EXPECT_TRUE(ending.exited) << c.what;
    EXPECT_EQ(ending.code, 255) << c.what;
    EXPECT_EQ(ending.output, "vvedit x\r\n^C\r\n") << c.what;
  }
}

TEST(PipeFaults, InputEndingInTheMiddleOfALine) {
  Ending ending = RunWith([] {}, "1.5\n2");
  EXPECT_EQ(ending.code, 255);
  EXPECT_EQ(ending.output, "vvedit x\r\n1.5\r\nvvdit y\r\n2^C\r\n");
}

// Output that cannot be written is not a normal end: the program ends as at the operating
// system's break, with 255, instead of reporting success for a dialogue nobody could see.
TEST(PipeFaults, OutputThatCannotBeWrittenEndsWith255) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  char file[] = "/tmp/umova-limited-XXXXXX";
  int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  close(fd);
  const Case cases[] = {
      {"closed", [] { close(1); }},
      {"full", [] { OpenOnto("/dev/full", O_WRONLY, 1); }},
      // ulimit -f 0; umova > file: the file cannot grow, which is no signal but a failed write
      {"a file at its size limit",
       [&file] {
         OpenOnto(file, O_WRONLY | O_TRUNC, 1);
         rlimit none{0, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &none);
       }},
  };
  for (const Case& c : cases) {
    Ending ending = RunWith(c.arrange, "1.5\n2\n\n");
    EXPECT_TRUE(ending.exited) << c.what << ": ended by signal " << -ending.code;
    EXPECT_EQ(ending.code, 255) << c.what;
  }
  unlink(file);
}

TEST(PipeFaults, AReaderThatHasGoneEndsWith255) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  close(out[0]);  // nobody will ever read what the program writes
  Ending ending = RunWith([&out] {
    dup2(out[1], 1);
    close(out[1]);
  }, "1.5\n2\n\n");
  close(out[1]);
  EXPECT_TRUE(ending.exited);
  EXPECT_EQ(ending.code, 255);
}

constexpr char Transcript[] =
    "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\n";

// The last bytes, the echo of the final Enter, are written as the program ends: a file that
// takes every byte but some of those is as much a failed output as one that takes none.
// Every byte up to the limit is written, and the run ends with 255; with room for the whole
// transcript it ends with 0.
TEST(PipeFaults, AFileAtItsSizeLimitEndsWith255WhereverTheLimitFalls) {
  char file[] = "/tmp/umova-limited-XXXXXX";
  int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::size_t whole = sizeof Transcript - 1;
  for (std::size_t limit : {std::size_t{0}, std::size_t{30}, whole - 2, whole - 1, whole}) {
    Ending ending = RunWith([&file, limit] {
      OpenOnto(file, O_WRONLY | O_TRUNC, 1);
      rlimit size{limit, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &size);
    }, "1.5\n2\n\n");
    std::ifstream written(file, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ending.exited) << "a limit of " << limit;
    EXPECT_EQ(ending.code, limit == whole ? 0 : 255) << "a limit of " << limit;
    EXPECT_EQ(contents, std::string(Transcript, limit)) << "a limit of " << limit;
  }
  // A run that stops with a run-time error keeps its number when its last bytes (the echo of
  // the typed line, the report line) cannot be written: it reports no success either way.
  Ending stopped = RunWith([&file] {
    OpenOnto(file, O_WRONLY | O_TRUNC, 1);
    rlimit size{13, RLIM_INFINITY};  // "vvedit x\r\nabc", not the echo of its Enter
    setrlimit(RLIMIT_FSIZE, &size);
  }, "abc\n");
  EXPECT_EQ(stopped.code, 106);
  unlink(file);
}

// A reader that has read the result and leaves before the final Enter: the echo of that Enter
// cannot be written, so the run is no normal end.
TEST(PipeFaults, AReaderThatLeavesBeforeTheFinalEnterEndsWith255) {
  signal(SIGPIPE, SIG_IGN);
  PipedProgram program = StartPiped(Umova());
  ASSERT_EQ(write(program.in, "1.5\n2\n", 6), 6);
  std::string seen;
  EXPECT_TRUE(AwaitText(program.out, "q=7.64774661", &seen)) << seen;
  close(program.out);
  ASSERT_EQ(write(program.in, "\n", 1), 1);
  close(program.in);
  EXPECT_EQ(AwaitEnd(program.pid), 255);
}

// Standard output a non-blocking pipe that is full when the program starts and is read only
// after 0.3 s: the program waits for room, as it would on a blocking one, and its run is
// whole.
TEST(PipeFaults, AFullNonBlockingOutputIsWaitedFor) {
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  fcntl(out[1], F_SETFL, fcntl(out[1], F_GETFL) | O_NONBLOCK);
  std::size_t filler = 0;
  for (char block[4096] = {}; write(out[1], block, sizeof block) > 0;) filler += sizeof block;
  int outputFd = out[1];
  PipedProgram program = StartPiped(Umova(), [outputFd] { dup2(outputFd, 1); });
  close(out[1]);
  close(program.out);
  ASSERT_EQ(write(program.in, "1.5\n2\n\n", 7), 7);
  close(program.in);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string written;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) {
    written.append(chunk, static_cast<std::size_t>(n));
  }
  close(out[0]);
  EXPECT_EQ(AwaitEnd(program.pid), 0);
  ASSERT_GE(written.size(), filler);
  EXPECT_EQ(written.substr(filler), Transcript);
}

TEST(PipeFaults, ClosedStandardErrorChangesNothing) {
  Ending ending = RunWith([] { close(2); }, "1.5\n2\n\n");
  EXPECT_EQ(ending.code, 0);
  EXPECT_EQ(ending.output, Transcript);
}

}  // namespace

}  // namespace umova::e2e
