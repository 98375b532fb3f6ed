#include "runtime/text/io_status.h"

#include "runtime/system/run_time_stop.h"

std::uint16_t IoStatus = 0;

void CheckIoStatus() {
  if (IoStatus != 0) RunTimeStop(IoStatus, UMOVA_CALLER_PLACE());
}

std::uint16_t TakeIoStatus() {
  std::uint16_t status = IoStatus;
  IoStatus = 0;
  return status;
}
