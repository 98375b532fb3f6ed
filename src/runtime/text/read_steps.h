// The read steps that ReadReal, SkipLine and ReadText hand to ScanInput. Each keeps its phase
// across buffer loads.
#pragma once

#include <cstdint>

#include "runtime/text/scan_input.h"
#include "runtime/text/text.h"

namespace umova::text {

inline constexpr int NumberTokenSize = 64;

// Collects the characters of one number: passes over bytes up to 20h (blanks, line ends and
// the other control characters), then takes bytes above 20h (compared without sign) until a
// byte up to 20h or until the token holds 64 bytes; the bytes behind stay unread. A Ctrl-Z
// (1Ah) before the token ends the step untaken.
class NumberStep final : public ReadStep {
 public:
  StepOutcome Offer(const std::uint8_t* bytes, std::uint16_t count) override;

  const std::uint8_t* Token() const { return token_; }
  std::uint8_t TokenLength() const { return length_; }

 private:
  enum class Phase { Skipping, Collecting };
  Phase phase_ = Phase::Skipping;
  std::uint8_t length_ = 0;
  std::uint8_t token_[NumberTokenSize] = {};
};

// Drops the rest of a line: takes bytes up to and including a CR, and then an LF right behind
// it, also when the LF is the first byte of the next load. A Ctrl-Z before the CR ends the
// step untaken.
class LineSkipStep final : public ReadStep {
 public:
  StepOutcome Offer(const std::uint8_t* bytes, std::uint16_t count) override;

 private:
  enum class Phase { BeforeCr, AfterCr };
  Phase phase_ = Phase::BeforeCr;
};

// Takes bytes into a text until a CR or a Ctrl-Z (neither taken) or until the text holds
// `capacity` characters.
class TextStep final : public ReadStep {
 public:
  explicit TextStep(std::uint8_t capacity) : capacity_(capacity) {}
  StepOutcome Offer(const std::uint8_t* bytes, std::uint16_t count) override;

  const Text& Taken() const { return text_; }

 private:
  std::uint8_t capacity_;
  Text text_{};
};

}  // namespace umova::text
