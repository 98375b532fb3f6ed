// Sleeping on the operating system's clock, for the PC's timer and its wait service.
#pragma once

#include <cstdint>
#include <ctime>

namespace umova::host {

// Sleeps until the monotonic clock (CLOCK_MONOTONIC) reads `moment`; a signal ends the sleep
// early, as an interrupt ends a halted processor's wait.
void SleepUntil(const timespec& moment);

// Sleeps `microseconds` in full, whatever signals come meanwhile.
void SleepFor(std::uint32_t microseconds);

}  // namespace umova::host
