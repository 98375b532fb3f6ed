/*
 * Two sleeps that treat signals differently: the absolute one returns when a signal interrupts it,
 * the relative one resumes with the time left.
 */
#include "platform/host/sleep.h"

#include <cerrno>

namespace umova::host {

void SleepUntil(const timespec& moment) {
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr);
}

void SleepFor(std::uint32_t microseconds) {
  timespec wait{static_cast<time_t>(microseconds / 1000000u),
                static_cast<long>(microseconds % 1000000u) * 1000L};
  timespec left{};
  while (nanosleep(&wait, &left) != 0 && errno == EINTR) wait = left;
}

}  // namespace umova::host
