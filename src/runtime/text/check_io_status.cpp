// The check after every statement: the one place where a pending input/output error stops the
// program (the streams themselves never stop it, so that the end sequence can close them).
#include "runtime/system/run_time_stop.h"
#include "runtime/text/io_status.h"

namespace umova::text {

using system::RunTimeStop;

void CheckIoStatus() {
  if (IoStatus != 0) RunTimeStop(IoStatus, UMOVA_CALLER_PLACE());
}

}  // namespace umova::text
