// Turning a terminal's input bytes into the key words a PC keyboard gives.
//
// A key word holds the character code in its low byte and the keyboard's scan code in its high
// byte; keys without a character code (cursor keys, function keys, Alt combinations) have
// character code 0. The decoder is pure: bytes in, key words out. It knows the common xterm and
// VT sequences (CSI and SS3 forms, with modifiers) and UTF-8; whatever it does not know it drops
// whole, and a broken sequence costs only its own bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Where decoded keys go.
class KeySink {
 public:
  virtual ~KeySink() = default;
  virtual void Key(std::uint16_t keyWord) = 0;
  // The terminal's interrupt key: Ctrl-Break on the PC.
  virtual void Break() = 0;
};

// The interrupt key's byte when the terminal names none.
inline constexpr int NoInterruptByte = -1;

class TerminalKeyDecoder {
 public:
  // `utf8`: characters arrive as UTF-8 (otherwise bytes from 80h up are dropped, since their
  // meaning is unknown). `interruptByte`: the byte the terminal sends for its interrupt key,
  // or NoInterruptByte.
  explicit TerminalKeyDecoder(bool utf8 = true, int interruptByte = 0x03);

  // Decodes `count` bytes; every key finished by them goes to `sink` in order. The bytes of an
  // unfinished sequence are kept for the next call.
  void Feed(const std::uint8_t* bytes, std::size_t count, KeySink& sink);

  // Whether bytes are held that only a pause can finish: a lone Esc, or a sequence cut off.
  bool Pending() const { return state_ != State::Ground; }

  // No byte came within the pause that tells Esc from a sequence: a lone Esc is the Esc key
  // (ESC [ and ESC O are Alt with [ and O); any other unfinished sequence is dropped.
  void Timeout(KeySink& sink);

  // Forgets any unfinished sequence.
  void Reset() { state_ = State::Ground; }

 private:
  enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };

  void Byte(std::uint8_t byte, KeySink& sink);
  void GroundByte(std::uint8_t byte, KeySink& sink);
  void EscapeByte(std::uint8_t byte, KeySink& sink);
  void SequenceByte(std::uint8_t byte, KeySink& sink);
  void LinuxFunctionByte(std::uint8_t byte, KeySink& sink);
  void Utf8Byte(std::uint8_t byte, KeySink& sink);
  void StartUtf8(std::uint8_t byte, bool withAlt);
  void StartSequence(State state);
  void FinishSequence(std::uint8_t final, KeySink& sink);

  static constexpr std::size_t MaxParameterBytes = 16;

  bool utf8_;
  int interruptByte_;
  State state_ = State::Ground;

  // The CSI or SS3 sequence being read.
  char parameters_[MaxParameterBytes];
  std::size_t parameterLength_ = 0;
  bool sequenceUnknown_ = false;  // too long, private or with intermediates: dropped at its end

  // The UTF-8 character being read.
  char32_t codePoint_ = 0;
  int continuationsLeft_ = 0;
  char32_t smallestCodePoint_ = 0;  // below it the form was overlong
  bool utf8WithAlt_ = false;
};
