#include "runtime/system/stack_check.h"

#include <pthread.h>

#include "runtime/system/run_time_stop.h"

namespace {

// The lowest address this thread's stack may grow down to.
const char* StackLimit() {
  pthread_attr_t attributes;
  void* lowest = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
  }
  return static_cast<const char*>(lowest);
}

}  // namespace

std::size_t FreeStackBytes() {
  const char* limit = StackLimit();
  const char* position = static_cast<const char*>(__builtin_frame_address(0));
  if (limit == nullptr || position <= limit) return 0;
  return static_cast<std::size_t>(position - limit);
}

[[gnu::noinline]] void StackCheck(std::uint16_t localBytes) {
  if (!StackHasRoom(localBytes, FreeStackBytes())) RunTimeStop(202, UMOVA_CALLER_PLACE());
}
