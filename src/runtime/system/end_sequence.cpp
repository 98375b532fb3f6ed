// The one end sequence through which every run finishes, by EndProgram or by RunTimeStop, and
// the stops that the layers below declare for it: those of the arithmetic's stopping forms,
// of the statement checks and of the break key.
#include "platform/pc/pc.h"
#include "runtime/console/break_key.h"
#include "runtime/real6/stops.h"
#include "runtime/system/error_place.h"
#include "runtime/system/report_line.h"
#include "runtime/system/run_time_errors.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/system/saved_vectors.h"
#include "runtime/text/io_status.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/text_stream.h"

namespace umova::system {

using pc::DosDirectConsoleOutput;
using pc::DosExit;
using pc::EnableInterrupts;
using text::CloseStream;
using text::StdInput;
using text::StdOutput;

namespace {

std::uint16_t endCode;
ErrorPlace errorPlace;

enum class EndStage : std::uint8_t {
  NotBegun,
  ClosingStreams,  // the closing of StdOutput may show text, and meet a break
  StreamsClosed,
};
EndStage endStage;

// Straight to the operating system's standard output, character by character: the streams
// are closed by now.
void WriteReportLine() {
  ReportLine line = FormatReportLine(endCode, errorPlace);
  for (char c : line.chars) DosDirectConsoleOutput(static_cast<std::uint8_t>(c));
}

[[noreturn]] void EndSequence(std::uint16_t code, CodePlace place) {
  EnableInterrupts();  // the sequence may be entered from an interrupt handler
  endCode = code;
  errorPlace = ErrorPlaceOf(place);
  // Entered again from the closing write (the console's break key seen there ends with its
  // own code), the sequence goes on from where it stands: the closes are not begun again.
  if (endStage == EndStage::NotBegun) {
    endStage = EndStage::ClosingStreams;
    // Closing StdOutput writes out whatever text still waits in its buffer, so the report
    // line comes after everything the program wrote.
    CloseStream(StdInput);
    CloseStream(StdOutput);
  }
  endStage = EndStage::StreamsClosed;
  RestoreVectors();
  if (!errorPlace.IsNone()) WriteReportLine();
  DosExit(static_cast<std::uint8_t>(endCode & 0xFFu));
}

}  // namespace

bool ProgramEnding() { return endStage != EndStage::NotBegun; }

void EndProgram(std::uint16_t code) { EndSequence(code, nullptr); }

void RunTimeStop(std::uint16_t number, CodePlace place) { EndSequence(number, place); }

}  // namespace umova::system

// Each stop of the stopping forms ends the program with its number at the place of its
// caller's code just after the call.
namespace umova::real6 {

using system::RunTimeStop;

void StopForDivisionByZero() { RunTimeStop(system::DivisionByZero, UMOVA_CALLER_PLACE()); }
void StopForOverflow() { RunTimeStop(system::FloatingPointOverflow, UMOVA_CALLER_PLACE()); }
void StopForRange() { RunTimeStop(system::InvalidFloatingPoint, UMOVA_CALLER_PLACE()); }

}  // namespace umova::real6

namespace umova::text {

void StopForIoError(std::uint16_t number, const void* place) {
  system::RunTimeStop(number, place);
}

}  // namespace umova::text

namespace umova::console {

void EndForBreak() { system::EndProgram(system::BreakExitCode); }

}  // namespace umova::console
