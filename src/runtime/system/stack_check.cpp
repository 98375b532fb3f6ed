#include "runtime/system/stack_check.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "runtime/system/run_time_errors.h"
#include "runtime/system/run_time_stop.h"

namespace umova::system {

namespace {

// The highest stack position of the main thread seen so far: its stack's top, as far as the
// program can tell. What lies above it (the arguments, the environment) is not counted.
std::uintptr_t mainStackTop;

std::uintptr_t CurrentPosition() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

bool IsMainThread() { return gettid() == getpid(); }

// The main thread's stack may grow from its top down by the stack size limit. Measured from
// the limit alone, without the process's memory map (which may not be readable at all).
// 0 when there is no limit to measure.
std::uintptr_t MainStackLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  if (limit.rlim_cur >= mainStackTop) return 0;
  return mainStackTop - static_cast<std::uintptr_t>(limit.rlim_cur);
}

// Any other thread has the stack it was created with, which its own record holds. 0 when it
// cannot be told.
std::uintptr_t ThreadStackLimit() {
  pthread_attr_t attributes;
  void* lowest = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  pthread_attr_getstack(&attributes, &lowest, &size);
  pthread_attr_destroy(&attributes);
  return reinterpret_cast<std::uintptr_t>(lowest);
}

}  // namespace

void NoteStackTop() {
  std::uintptr_t position = CurrentPosition();
  if (IsMainThread() && position > mainStackTop) mainStackTop = position;
}

std::size_t FreeStackBytes() {
  NoteStackTop();
  std::uintptr_t position = CurrentPosition();
  std::uintptr_t limit = IsMainThread() ? MainStackLimit() : ThreadStackLimit();
  // Nothing measured: no shortage is made up.
  if (limit == 0) return std::numeric_limits<std::size_t>::max();
  return position > limit ? position - limit : 0;
}

[[gnu::noinline]] void StackCheck(std::uint16_t localBytes) {
  if (!StackHasRoom(localBytes, FreeStackBytes())) RunTimeStop(StackOverflow, UMOVA_CALLER_PLACE());
}

}  // namespace umova::system
