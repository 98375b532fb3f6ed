// A write statement's field around a number's text: the width and decimals as the program holds
// them (16 bits each), the text's form that they ask for, and the blanks in front of the text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/decimal/decimal.h"
#include "runtime/decimal/steps/real_to_text.h"

namespace umova::bridge {

class Field {
 public:
  Field(int width, int decimals)
      : width_(Limited(width)), d_(decimal::FieldDecimals(width_, Limited(decimals))) {}

  // The width in characters, none for a negative one.
  std::size_t Width() const { return width_ > 0 ? static_cast<std::size_t>(width_) : 0; }

  decimal::RealTextPlan Plan(real6::Real6 value) const { return decimal::PlanText(value, d_); }

  // The blanks in front of a text of `length` characters.
  std::size_t Blanks(std::size_t length) const {
    return Width() > length ? Width() - length : 0;
  }

  static char* PutBlanks(char* at, std::size_t count) {
    if (count != 0) std::memset(at, ' ', count);
    return at + count;
  }

 private:
  static std::int16_t Limited(int n) {
    using Limits = std::numeric_limits<std::int16_t>;
    return static_cast<std::int16_t>(std::clamp<int>(n, Limits::min(), Limits::max()));
  }

  std::int16_t width_;
  std::int16_t d_;
};

}  // namespace umova::bridge
