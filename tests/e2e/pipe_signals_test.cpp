// Signals to the real program through pipes: one it was started with ignored stays ignored,
// and a break it cannot act on at once (its output waits for a reader that never reads) still
// ends it as the exit-code table says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include "built_programs.h"
#include "piped_program.h"

namespace umova::e2e {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

constexpr char Transcript[] =
    "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\nYmova vukonyjetcja\r\nq=7.64774661\r\n";

// `nohup umova`, `umova < in > out &` in a shell without job control: the signals the program
// was started with ignored stay ignored, every one, and the dialogue goes on to its end.
TEST(PipeSignals, ASignalIgnoredAtStartStaysIgnored) {
  signal(SIGPIPE, SIG_IGN);
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN, SIGSEGV,
                     SIGFPE, SIGABRT}) {
    // Under the sanitizers their own run-time holds the fault signals from the program's
    // start; the program's handlers of those are tested in-process (signals_test.cpp).
    if (Sanitized && (signal == SIGSEGV || signal == SIGFPE || signal == SIGABRT)) continue;
    PipedProgram program = StartPiped(Umova(), [signal] {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigaction(signal, &ignore, nullptr);
    });
    std::string seen;
    EXPECT_TRUE(AwaitText(program.out, "vvedit x\r\n", &seen)) << "signal " << signal;
    kill(program.pid, signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(write(program.in, "1.5\n2\n\n", 7), 7);
    close(program.in);
    AwaitText(program.out, Transcript, &seen);
    close(program.out);
    EXPECT_EQ(AwaitEnd(program.pid), 0) << "signal " << signal;
    EXPECT_EQ(seen, Transcript) << "signal " << signal;
  }
}

// Standard output a pipe that nobody reads, the program writing the echo of endless empty
// lines into it until it is full: the write waits, and a break signal must still end the
// run with 255 instead of waiting with it for ever.
TEST(PipeSignals, ABreakWhileTheOutputWaitsForItsReaderEndsWith255) {
  signal(SIGPIPE, SIG_IGN);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    PipedProgram program = StartPiped(Umova());
    std::thread feeder([in = program.in] {
      const std::string lines(4096, '\n');
      while (write(in, lines.data(), lines.size()) > 0) {
      }
    });
    // Full, or as good as full: the program's next write has to wait.
    const int nearlyFull = fcntl(program.out, F_GETPIPE_SZ) - PIPE_BUF;
    int held = 0;
    for (int i = 0; i < 1000 && held < nearlyFull; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ioctl(program.out, FIONREAD, &held);
    }
    EXPECT_GE(held, nearlyFull) << "signal " << signal;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(program.pid, signal);
    EXPECT_EQ(AwaitEnd(program.pid), 255) << "signal " << signal;
    close(program.out);  // the feeder's writes fail once the program has gone
    feeder.join();
    close(program.in);
  }
}

}  // namespace

}  // namespace umova::e2e
