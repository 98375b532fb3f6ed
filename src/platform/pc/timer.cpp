// The timer: its tick count, and the processor halted until the next tick.
#include <ctime>

#include "platform/host/sleep.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

namespace {

// The PC's timer runs at 1193182 Hz and ticks every 65536 counts.
constexpr std::uint64_t TimerHz = 1193182;
constexpr std::uint64_t CountsPerTick = 65536;
constexpr std::uint64_t NanosPerSecond = 1000000000;

std::uint64_t TimerCounts(const timespec& time) {
  auto seconds = static_cast<std::uint64_t>(time.tv_sec);
  auto nanos = static_cast<std::uint64_t>(time.tv_nsec);
  return seconds * TimerHz + nanos * TimerHz / NanosPerSecond;
}

// The first moment of the monotonic clock at which the timer has counted `counts`.
timespec MomentOfCount(std::uint64_t counts) {
  std::uint64_t rest = counts % TimerHz;
  timespec moment{};
  moment.tv_sec = static_cast<time_t>(counts / TimerHz);
  moment.tv_nsec = static_cast<long>((rest * NanosPerSecond + TimerHz - 1) / TimerHz);
  return moment;
}

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace

std::uint32_t TimerTicks() {
  return static_cast<std::uint32_t>(TimerCounts(Now()) / CountsPerTick);
}

void Halt() {
  std::uint64_t nextTick = (TimerCounts(Now()) / CountsPerTick + 1) * CountsPerTick;
  timespec wake = MomentOfCount(nextTick);
  // A signal is an interrupt too: it ends the halt early, as on the PC.
  host::SleepUntil(wake);
}

}  // namespace umova::pc
