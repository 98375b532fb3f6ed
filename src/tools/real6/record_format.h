// How decode writes each value: as umova writes a number in a field of a width with decimals,
// or as its exact decimal value. One line a value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/real6/output.h"
#include "umova/real6.h"

namespace umova::converter {

class RecordFormat {
 public:
  // width 0 ... 32767; decimals < 0 for the scientific form.
  static RecordFormat Field(int width, int decimals) {
    return RecordFormat(false, width, decimals);
  }
  static RecordFormat Exact() { return RecordFormat(true, 0, 0); }

  void Write(umova::Real6 value, Output& out) const;
  // `count` records that lie one after the other at `records`, a line each; a field's lines
  // as many at a time as the output's buffer holds. Stops early when the output has failed.
  void WriteRecords(const std::uint8_t* records, std::size_t count, Output& out) const;

 private:
  RecordFormat(bool exact, int width, int decimals)
      : exact_(exact), width_(width), decimals_(decimals) {}

  bool exact_;
  int width_;
  int decimals_;
};

}  // namespace umova::converter
