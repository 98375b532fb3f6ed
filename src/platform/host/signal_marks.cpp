#include "platform/host/signal_marks.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace umova::host {

namespace {

constexpr int MarkCount = 4;

volatile std::sig_atomic_t marks[MarkCount];
volatile std::sig_atomic_t claims[MarkCount];
volatile std::sig_atomic_t outputWriteUnderWay;
DivideFaultRoutine volatile divideFault;
const void* volatile faultAddress;
int wakePipe[2] = {-1, -1};

int Index(SignalMark mark) { return static_cast<int>(mark); }

void DrainWake() {
  if (wakePipe[0] < 0) return;
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int& fd : wakePipe) {
    // With a standard handle closed, the pipe would take its number and the program's input
    // or output would go through it: keep it above them.
    if (fd <= STDERR_FILENO) {
      int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
      close(fd);
      fd = moved;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

void ResetSignalMarks() {
  OpenWakePipe();
  DrainWake();
  for (int i = 0; i < MarkCount; ++i) {
    marks[i] = 0;
    claims[i] = 0;
  }
  divideFault = nullptr;
  faultAddress = nullptr;
}

void SetSignalMark(SignalMark mark) {
  marks[Index(mark)] = 1;
  if (wakePipe[1] < 0) return;
  char byte = 0;
  // The pipe is non-blocking: when it is full, a wake is already waiting.
  ssize_t written = write(wakePipe[1], &byte, 1);
  (void)written;
}

bool TakeSignalMark(SignalMark mark) {
  if (marks[Index(mark)] == 0) return false;
  marks[Index(mark)] = 0;
  // A mark set again while this drains loses its wake byte but keeps its flag, which the
  // next look finds: the main flow looks at the marks before every wait.
  DrainWake();
  return true;
}

int SignalWakeFd() { return wakePipe[0]; }

void ClaimSignal(SignalMark mark, bool claimed) { claims[Index(mark)] = claimed ? 1 : 0; }

bool SignalClaimed(SignalMark mark) { return claims[Index(mark)] != 0; }

void NoteOutputWrite(bool underWay) { outputWriteUnderWay = underWay ? 1 : 0; }

bool OutputWriteUnderWay() { return outputWriteUnderWay != 0; }

void ClaimDivideFault(DivideFaultRoutine routine) { divideFault = routine; }

DivideFaultRoutine ClaimedDivideFault() { return divideFault; }

void NoteFaultAddress(const void* address) { faultAddress = address; }

const void* LastFaultAddress() { return faultAddress; }

}  // namespace umova::host
