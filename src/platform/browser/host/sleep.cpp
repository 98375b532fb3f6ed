// Sleeping in a web page: the program hands the page back its turn for the time asked (the
// page goes on meanwhile, and its keys are kept for the program), on the browser's timers,
// which count in whole milliseconds from now.
#include "platform/host/sleep.h"

#include <emscripten.h>

namespace umova::host {

namespace {

constexpr std::int64_t NanosPerSecond = 1000000000;
constexpr std::int64_t NanosPerMilli = 1000000;

std::int64_t Nanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * NanosPerSecond + time.tv_nsec;
}

// At least `nanoseconds`, rounded up to the timers' milliseconds.
void SleepNanoseconds(std::int64_t nanoseconds) {
  if (nanoseconds <= 0) return;
  emscripten_sleep(static_cast<unsigned>((nanoseconds + NanosPerMilli - 1) / NanosPerMilli));
}

}  // namespace

void SleepUntil(const timespec& moment) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  SleepNanoseconds(Nanoseconds(moment) - Nanoseconds(now));
}

void SleepFor(std::uint32_t microseconds) {
  SleepNanoseconds(std::int64_t{microseconds} * 1000);
}

}  // namespace umova::host
