// The check after every statement: the one place where a pending input/output error stops the
// program (the streams themselves never stop it, so that the end sequence can close them).
#include "runtime/text/io_status.h"

namespace umova::text {

void CheckIoStatus() {
  // The place is the code address just after this call, in the statement's own code.
  if (IoStatus != 0) StopForIoError(IoStatus, __builtin_return_address(0));
}

}  // namespace umova::text
