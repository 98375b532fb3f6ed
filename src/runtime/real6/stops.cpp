// The stops of the stopping forms: each ends the program with its number at the place of its
// caller's code just after the call.
#include "runtime/real6/stops.h"

#include "runtime/real6/stop_numbers.h"
#include "runtime/system/run_time_stop.h"

namespace umova::real6 {

using system::RunTimeStop;

void StopForDivisionByZero() { RunTimeStop(DivisionByZeroStop, UMOVA_CALLER_PLACE()); }
void StopForOverflow() { RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE()); }
void StopForRange() { RunTimeStop(RangeStop, UMOVA_CALLER_PLACE()); }

}  // namespace umova::real6

