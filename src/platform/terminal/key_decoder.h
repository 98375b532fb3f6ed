// Turning a terminal's input bytes into the key words a PC keyboard gives.
//
// A key word holds the character code in its low byte and the keyboard's scan code in its high
// byte; keys without a character code (cursor keys, function keys) have character code 0. The
// decoder is pure: bytes in, key words out. It knows the key sequences of xterm, the VT220,
// rxvt and the Linux console (CSI and SS3 forms, with modifiers), UTF-8, and the keys that
// terminals report whole when asked to (xterm's modifyOtherKeys, the kitty keyboard protocol:
// platform/terminal/reported_keys.h), so that Alt with a key or Ctrl with a letter is the key
// a PC keyboard gives for it.
//
// No key the user types is lost: Esc followed by a byte that continues no sequence is the Esc
// key and then that byte's key (Esc is an editing key here; Alt held with a key means nothing
// to the line editor), and a sequence that breaks off, by a byte that cannot stand in it or by
// the pause, is given back as the keys it was typed with. A whole sequence the decoder does not
// know costs only its own bytes. What the terminal sends of its own accord (OSC, DCS, APC, PM
// and SOS strings, mouse reports) is read to its end and dropped. Between the marks of a
// bracketed paste (CSI 200 ~ and CSI 201 ~, never typed themselves), each line end, CR, LF or
// CR LF, is one Enter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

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

// How long after its last byte an unfinished sequence waits for more. A terminal writes the
// whole sequence of a key at once, so its bytes arrive together, even over a network link (a
// few bytes travel in one packet); only Esc followed by [, O, ], P, _, ^ or X waits at all,
// since every other byte after Esc decides at once. Short, since a lone Esc erases the line
// only once the pause has passed.
inline constexpr int EscapePauseMs = 50;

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

  // No byte came within EscapePauseMs: a lone Esc is the Esc key, a key sequence cut off is
  // given back as the keys typed (Esc, then its bytes), and a string or character cut off is
  // dropped.
  void Timeout(KeySink& sink);

  // While awaited, a cursor position report (CSI row ; column R) is the terminal's late answer
  // to the start-up request, never a key: the first one is dropped and ends the wait.
  void AwaitCursorReport(bool awaited) { cursorReportAwaited_ = awaited; }
  bool CursorReportAwaited() const { return cursorReportAwaited_; }
  // Whether the bytes held may be the start of a cursor position report.
  bool HoldsCursorReportStart() const;

  // Forgets any unfinished sequence, and a paste that did not end.
  void Reset() {
    state_ = State::Ground;
    pasting_ = pasteCarriageReturn_ = false;
  }

 private:
  enum class State : std::uint8_t {
    Ground, Escape, Csi, Ss3, LinuxFunction, MouseReport, String, StringEscape, Utf8,
  };

  void Byte(std::uint8_t byte, KeySink& sink);
  void GroundByte(std::uint8_t byte, KeySink& sink);
  void EscapeByte(std::uint8_t byte, KeySink& sink);
  void SequenceByte(std::uint8_t byte, KeySink& sink);
  void LinuxFunctionByte(std::uint8_t byte, KeySink& sink);
  void MouseReportByte(std::uint8_t byte, KeySink& sink);
  void StringByte(std::uint8_t byte, KeySink& sink);
  void StringEscapeByte(std::uint8_t byte, KeySink& sink);
  void Utf8Byte(std::uint8_t byte, KeySink& sink);
  void StartUtf8(std::uint8_t byte);
  void Start(State state, std::uint8_t introducer);
  void Hold(std::uint8_t byte);
  bool HoldsOneNumber() const;
  void FinishSequence(std::uint8_t final, KeySink& sink);
  void GiveBack(KeySink& sink);

  // More than this after Esc is no key anybody typed: a sequence that long is dropped whole.
  static constexpr std::size_t MaxHeldBytes = 24;

  bool utf8_;
  int interruptByte_;
  State state_ = State::Ground;

  // The bytes after Esc of the sequence being read (its introducer, parameters and
  // intermediates), kept so that a sequence that breaks off can be given back as keys.
  std::uint8_t held_[MaxHeldBytes] = {};
  std::size_t heldCount_ = 0;
  std::size_t parameterCount_ = 0;  // parameter bytes among them, right after the introducer
  bool heldOverflow_ = false;
  bool intermediates_ = false;      // an intermediate came: only more of them or a final follow

  bool cursorReportAwaited_ = false;
  bool pasting_ = false;            // between the marks of a bracketed paste
  bool pasteCarriageReturn_ = false;  // the last byte was a pasted CR: an LF after it adds nothing

  int mouseBytesLeft_ = 0;          // of a mouse report: ESC [ M and three bytes
  bool stringHasBody_ = false;      // the string has more than its introducer

  // The UTF-8 character being read.
  char32_t codePoint_ = 0;
  int continuationsLeft_ = 0;
  char32_t smallestCodePoint_ = 0;  // below it the form was overlong
};

}  // namespace umova::terminal
