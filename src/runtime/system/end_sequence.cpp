// The one end sequence through which every run finishes, by EndProgram or by RunTimeStop.
#include "platform/pc/pc.h"
#include "runtime/system/error_place.h"
#include "runtime/system/report_line.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/system/saved_vectors.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/text_stream.h"

namespace {

std::uint16_t endCode;
ErrorPlace errorPlace;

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
  // Closing StdOutput writes out whatever text still waits in its buffer, so the report line
  // comes after everything the program wrote.
  CloseStream(StdInput);
  CloseStream(StdOutput);
  RestoreVectors();
  if (!errorPlace.IsNone()) WriteReportLine();
  DosExit(static_cast<std::uint8_t>(endCode & 0xFFu));
}

}  // namespace


void EndProgram(std::uint16_t code) { EndSequence(code, nullptr); }

void RunTimeStop(std::uint16_t number, CodePlace place) { EndSequence(number, place); }
