// The terminal key decoder: a small state machine over the input bytes.
#include "platform/terminal/key_decoder.h"

#include "platform/terminal/key_words.h"
#include "platform/terminal/reported_keys.h"

namespace umova::terminal {

namespace {

constexpr std::uint8_t Esc = 0x1B;

bool IsParameterByte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediateByte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The numbers of a sequence's parameters ("1;5" gives 1 and 5; an empty one is 0).
struct Parameters {
  static constexpr int Max = 4;
  unsigned values[Max] = {};
  int count = 0;
  bool valid = true;  // only digits and ';', at most Max numbers
};

Parameters ParseParameters(const char* text, std::size_t length) {
  Parameters p;
  if (length == 0) return p;
  p.count = 1;
  for (std::size_t i = 0; i < length; ++i) {
    char c = text[i];
    if (c == ';') {
      if (p.count == Parameters::Max) {
        p.valid = false;
        return p;
      }
      ++p.count;
    } else if (c >= '0' && c <= '9') {
      // Numbers name Unicode characters too; beyond U+10FFFF they stop growing and name nothing.
      unsigned& v = p.values[p.count - 1];
      if (v <= 0x10FFFF) v = v * 10 + static_cast<unsigned>(c - '0');
    } else {
      p.valid = false;  // sub-parameters and private markers name keys we do not know
      return p;
    }
  }
  return p;
}

// The modifier bits of a key sequence whose parameters are [key number;] modifier + 1; a
// missing or 1 modifier means none. Returns false for a form that names no key.
bool ModifierOf(const Parameters& p, int modifierIndex, unsigned* modifiers) {
  *modifiers = 0;
  if (p.count <= modifierIndex) return p.count <= modifierIndex + 1;
  if (p.count > modifierIndex + 1) return false;
  unsigned m = p.values[modifierIndex];
  if (m > 16) return false;
  *modifiers = m == 0 ? 0 : m - 1;
  return true;
}

// Keys named by the final byte alone (CSI and SS3 forms), with the number 1 or none before the
// modifier.
bool LetterKey(std::uint8_t final, ExtendedKey* key) {
  switch (final) {
    case 'A': *key = ExtendedKey::Up; return true;
    case 'B': *key = ExtendedKey::Down; return true;
    case 'C': *key = ExtendedKey::Right; return true;
    case 'D': *key = ExtendedKey::Left; return true;
    case 'H': *key = ExtendedKey::Home; return true;
    case 'F': *key = ExtendedKey::End; return true;
    case 'P': *key = ExtendedKey::F1; return true;
    case 'Q': *key = ExtendedKey::F2; return true;
    case 'R': *key = ExtendedKey::F3; return true;
    case 'S': *key = ExtendedKey::F4; return true;
    default: return false;
  }
}

// The key a sequence's number names (CSI number ~, and rxvt's CSI number $, ^ and @), with
// the modifiers the number itself implies: the VT220 numbers F11 to F20 from 23 up, which
// rxvt and the Linux console send for Shift with F1 to F10 (23 and 24 are F11 and F12 as well,
// so those two are read as F11 and F12).
bool NumberKey(unsigned number, ExtendedKey* key, unsigned* modifiers) {
  *modifiers = 0;
  auto functionKey = [key](unsigned n) {
    *key = static_cast<ExtendedKey>(static_cast<unsigned>(ExtendedKey::F1) + n - 1);
  };
  switch (number) {
    case 1: case 7: *key = ExtendedKey::Home; return true;
    case 2: *key = ExtendedKey::Insert; return true;
    case 3: *key = ExtendedKey::Delete; return true;
    case 4: case 8: *key = ExtendedKey::End; return true;
    case 5: *key = ExtendedKey::PageUp; return true;
    case 6: *key = ExtendedKey::PageDown; return true;
    case 11: case 12: case 13: case 14: case 15: functionKey(number - 10); return true;
    case 17: case 18: case 19: case 20: case 21: functionKey(number - 11); return true;
    case 23: case 24: functionKey(number - 12); return true;
    case 25: case 26: functionKey(number - 22); break;   // Shift with F3, F4
    case 28: case 29: functionKey(number - 23); break;   // Shift with F5, F6
    case 31: case 32: case 33: case 34: functionKey(number - 24); break;  // F7 to F10
    default: return false;
  }
  *modifiers = ModifierShift;
  return true;
}

// rxvt's modifier finals after a key number: $ Shift, ^ Ctrl, @ Ctrl and Shift.
bool RxvtModifierFinal(std::uint8_t final, unsigned* modifiers) {
  switch (final) {
    case '$': *modifiers = ModifierShift; return true;
    case '^': *modifiers = ModifierCtrl; return true;
    case '@': *modifiers = ModifierCtrl | ModifierShift; return true;
    default: return false;
  }
}

// rxvt's arrows with a lower-case final: CSI a to d with Shift, SS3 a to d with Ctrl.
bool RxvtArrow(std::uint8_t final, ExtendedKey* key) {
  switch (final) {
    case 'a': *key = ExtendedKey::Up; return true;
    case 'b': *key = ExtendedKey::Down; return true;
    case 'c': *key = ExtendedKey::Right; return true;
    case 'd': *key = ExtendedKey::Left; return true;
    default: return false;
  }
}

// The keys a terminal reports whole when asked to: xterm's CSI 27 ; modifiers ; code ~ and
// kitty's CSI code ; modifiers u (or CSI code u). Whether the sequence is one of them.
bool IsKeyReport(const Parameters& p, std::uint8_t final) {
  if (!p.valid) return false;
  if (final == '~') return p.count == 3 && p.values[0] == 27;
  return final == 'u' && (p.count == 1 || p.count == 2);
}

// The key word of a key report, or 0 when a PC keyboard has none for it.
std::uint16_t ReportKeyWord(const Parameters& p, std::uint8_t final) {
  const unsigned code = final == '~' ? p.values[2] : p.values[0];
  const unsigned parameter = final == '~' ? p.values[1] : p.count == 2 ? p.values[1] : 1;
  constexpr unsigned MaxModifierParameter = 256;  // eight modifier bits, plus 1
  if (parameter > MaxModifierParameter) return 0;
  std::uint16_t word = 0;
  const unsigned modifiers = parameter == 0 ? 0 : parameter - 1;
  return ReportedKeyWord(code, modifiers, &word) ? word : 0;
}

// The start and end of a paste, where the terminal marks pastes: CSI 200 ~ and CSI 201 ~.
constexpr unsigned PasteStart = 200, PasteEnd = 201;
bool IsPasteMark(const Parameters& p, std::uint8_t final, unsigned mark) {
  return p.valid && final == '~' && p.count == 1 && p.values[0] == mark;
}

// CSI sequences: the key word, or 0 for a sequence that names no key.
std::uint16_t CsiKeyWord(const Parameters& p, std::uint8_t final) {
  if (!p.valid) return 0;
  if (IsKeyReport(p, final)) return ReportKeyWord(p, final);
  unsigned modifiers = 0, implied = 0, rxvt = 0;
  ExtendedKey key{};
  if (final == '~') {
    if (p.count == 0 || !NumberKey(p.values[0], &key, &implied) || !ModifierOf(p, 1, &modifiers)) {
      return 0;
    }
    return ExtendedKeyWord(key, modifiers | implied);
  }
  if (RxvtModifierFinal(final, &rxvt)) {
    if (p.count != 1 || !NumberKey(p.values[0], &key, &implied)) return 0;
    return ExtendedKeyWord(key, rxvt | implied);
  }
  if (RxvtArrow(final, &key)) return p.count == 0 ? ExtendedKeyWord(key, ModifierShift) : 0;
  if (p.count >= 1 && p.values[0] > 1) return 0;
  if (!ModifierOf(p, 1, &modifiers)) return 0;
  if (final == 'Z') return ShiftTabKeyWord;
  if (!LetterKey(final, &key)) return 0;
  return ExtendedKeyWord(key, modifiers);
}

// The keypad in application mode (SS3 with a lower-case final): its characters.
std::uint16_t KeypadKeyWord(std::uint8_t final) {
  static constexpr struct {
    std::uint8_t final;
    std::uint16_t word;
  } kKeypad[] = {
      {'M', 0x1C0D}, {'j', 0x372A}, {'k', 0x4E2B}, {'m', 0x4A2D}, {'n', 0x532E}, {'o', 0x352F},
      {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133}, {'t', 0x4B34}, {'u', 0x4C35},
      {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838}, {'y', 0x4939},
  };
  for (const auto& k : kKeypad) {
    if (k.final == final) return k.word;
  }
  return 0;
}

// SS3 sequences: ESC O final, or with the modifier before the final (ESC O 5 P, ESC O 1;5 P).
std::uint16_t Ss3KeyWord(const Parameters& p, std::uint8_t final) {
  if (!p.valid || p.count > 2) return 0;
  unsigned modifiers = 0;
  if (p.count == 1 && !ModifierOf(p, 0, &modifiers)) return 0;
  if (p.count == 2 && (p.values[0] > 1 || !ModifierOf(p, 1, &modifiers))) return 0;
  ExtendedKey key{};
  if (LetterKey(final, &key)) return ExtendedKeyWord(key, modifiers);
  if (p.count != 0) return 0;
  if (RxvtArrow(final, &key)) return ExtendedKeyWord(key, ModifierCtrl);
  return KeypadKeyWord(final);
}

// The introducers of the strings a terminal may send: OSC, DCS, APC, PM and SOS.
bool IsStringIntroducer(std::uint8_t b) {
  return b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X';
}

}  // namespace

TerminalKeyDecoder::TerminalKeyDecoder(bool utf8, int interruptByte)
    : utf8_(utf8), interruptByte_(interruptByte) {}

void TerminalKeyDecoder::Feed(const std::uint8_t* bytes, std::size_t count, KeySink& sink) {
  for (std::size_t i = 0; i < count; ++i) Byte(bytes[i], sink);
}

void TerminalKeyDecoder::Byte(std::uint8_t byte, KeySink& sink) {
  // The interrupt key acts at once, whatever it cuts short.
  if (static_cast<int>(byte) == interruptByte_) {
    state_ = State::Ground;
    sink.Break();
    return;
  }
  switch (state_) {
    case State::Ground: GroundByte(byte, sink); return;
    case State::Escape: EscapeByte(byte, sink); return;
    case State::Csi:
    case State::Ss3: SequenceByte(byte, sink); return;
    case State::LinuxFunction: LinuxFunctionByte(byte, sink); return;
    case State::MouseReport: MouseReportByte(byte, sink); return;
    case State::String: StringByte(byte, sink); return;
    case State::StringEscape: StringEscapeByte(byte, sink); return;
    case State::Utf8: Utf8Byte(byte, sink); return;
  }
}

void TerminalKeyDecoder::GroundByte(std::uint8_t byte, KeySink& sink) {
  const bool lineFeedOfCrLf = pasteCarriageReturn_ && byte == '\n';
  pasteCarriageReturn_ = pasting_ && byte == '\r';
  if (byte == Esc) {
    state_ = State::Escape;
  } else if (pasting_ && (byte == '\r' || byte == '\n')) {
    // Pasted lines end in CR, LF or CR LF: each end is one Enter.
    if (!lineFeedOfCrLf) sink.Key(EnterKeyWord);
  } else if (byte < 0x80) {
    sink.Key(AsciiKeyWord(byte));
  } else if (utf8_) {
    StartUtf8(byte);
  }
  // Without UTF-8, bytes from 80h up have no known meaning and are dropped.
}

void TerminalKeyDecoder::EscapeByte(std::uint8_t byte, KeySink& sink) {
  if (byte == '[') {
    Start(State::Csi, byte);
  } else if (byte == 'O') {
    Start(State::Ss3, byte);
  } else if (IsStringIntroducer(byte)) {
    Start(State::String, byte);
  } else if (byte == Esc) {
    // Esc pressed twice: the first is a key, the second may begin a sequence.
    sink.Key(EscKeyWord);
  } else {
    state_ = State::Ground;
    sink.Key(EscKeyWord);
    GroundByte(byte, sink);
  }
}

void TerminalKeyDecoder::Start(State state, std::uint8_t introducer) {
  state_ = state;
  held_[0] = introducer;
  heldCount_ = 1;
  parameterCount_ = 0;
  heldOverflow_ = false;
  intermediates_ = false;
  stringHasBody_ = false;
}

void TerminalKeyDecoder::Hold(std::uint8_t byte) {
  if (heldCount_ == MaxHeldBytes) {
    heldOverflow_ = true;
  } else {
    held_[heldCount_++] = byte;
  }
}

bool TerminalKeyDecoder::HoldsCursorReportStart() const {
  if (state_ == State::Escape) return true;
  if (state_ != State::Csi || heldOverflow_ || intermediates_) return false;
  int separators = 0;
  for (std::size_t i = 1; i < heldCount_; ++i) {
    if (held_[i] == ';') {
      ++separators;
    } else if (held_[i] < '0' || held_[i] > '9') {
      return false;
    }
  }
  return separators <= 1;
}

bool TerminalKeyDecoder::HoldsOneNumber() const {
  if (parameterCount_ == 0 || heldOverflow_) return false;
  for (std::size_t i = 1; i < heldCount_; ++i) {
    if (held_[i] < '0' || held_[i] > '9') return false;
  }
  return true;
}

void TerminalKeyDecoder::GiveBack(KeySink& sink) {
  state_ = State::Ground;
  if (heldOverflow_) return;
  sink.Key(EscKeyWord);
  for (std::size_t i = 0; i < heldCount_; ++i) sink.Key(AsciiKeyWord(held_[i]));
}

void TerminalKeyDecoder::SequenceByte(std::uint8_t byte, KeySink& sink) {
  if (IsParameterByte(byte) && !intermediates_) {
    Hold(byte);
    ++parameterCount_;
  } else if (byte == '$' && state_ == State::Csi && !intermediates_ && HoldsOneNumber()) {
    FinishSequence(byte, sink);  // rxvt's Shift with a numbered key: its final, not an intermediate
  } else if (IsIntermediateByte(byte)) {
    Hold(byte);
    intermediates_ = true;
  } else if (IsFinalByte(byte)) {
    FinishSequence(byte, sink);
  } else {
    // A byte that cannot stand here (a control key, a character beyond ASCII, a parameter after
    // an intermediate) breaks the sequence off: it was typed, and so was the byte.
    GiveBack(sink);
    GroundByte(byte, sink);
  }
}

void TerminalKeyDecoder::FinishSequence(std::uint8_t final, KeySink& sink) {
  State kind = state_;
  state_ = State::Ground;
  if (heldOverflow_ || intermediates_) return;
  if (kind == State::Csi && heldCount_ == 1 && final == '[') {
    Hold(final);
    state_ = State::LinuxFunction;  // the Linux console's F1 to F5: ESC [ [ A to E
    return;
  }
  if (kind == State::Csi && heldCount_ == 1 && final == 'M') {
    state_ = State::MouseReport;  // the button and the column and row, one byte each
    mouseBytesLeft_ = 3;
    return;
  }
  Parameters p = ParseParameters(reinterpret_cast<const char*>(held_ + 1), parameterCount_);
  if (cursorReportAwaited_ && kind == State::Csi && final == 'R' && p.valid && p.count == 2) {
    cursorReportAwaited_ = false;
    return;
  }
  const bool pasteStart = kind == State::Csi && IsPasteMark(p, final, PasteStart);
  if (pasteStart || (kind == State::Csi && IsPasteMark(p, final, PasteEnd))) {
    pasting_ = pasteStart;
    pasteCarriageReturn_ = false;
    return;  // the marks are not typed
  }
  std::uint16_t word = kind == State::Csi ? CsiKeyWord(p, final) : Ss3KeyWord(p, final);
  if (word == 0) return;
  // A key reported whole that types the interrupt key's byte is that key (Ctrl-C, as a rule).
  const bool interrupt = kind == State::Csi && IsKeyReport(p, final) && (word & 0xFFu) != 0 &&
                         static_cast<int>(word & 0xFFu) == interruptByte_;
  if (interrupt) {
    sink.Break();
  } else {
    sink.Key(word);
  }
}

void TerminalKeyDecoder::LinuxFunctionByte(std::uint8_t byte, KeySink& sink) {
  if (byte >= 'A' && byte <= 'E') {
    state_ = State::Ground;
    auto key = static_cast<ExtendedKey>(static_cast<unsigned>(ExtendedKey::F1) + (byte - 'A'));
    sink.Key(ExtendedKeyWord(key, 0));
  } else if (IsFinalByte(byte)) {
    state_ = State::Ground;  // a key of that console we do not know
  } else {
    GiveBack(sink);
    GroundByte(byte, sink);
  }
}

void TerminalKeyDecoder::MouseReportByte(std::uint8_t byte, KeySink& sink) {
  if (byte < 0x20) {
    // The report's bytes are 20h and up: a control byte breaks it off and is read afresh.
    state_ = State::Ground;
    GroundByte(byte, sink);
  } else if (--mouseBytesLeft_ == 0) {
    state_ = State::Ground;
  }
}

void TerminalKeyDecoder::StringByte(std::uint8_t byte, KeySink& sink) {
  constexpr std::uint8_t Bel = 0x07;
  if (byte == Bel) {
    state_ = State::Ground;  // its end, as xterm ends an OSC: the string is dropped
  } else if (byte == Esc && !stringHasBody_) {
    GiveBack(sink);          // Esc, then the introducer typed, then Esc again
    state_ = State::Escape;
  } else if (byte == Esc) {
    state_ = State::StringEscape;
  } else {
    stringHasBody_ = true;
  }
}

void TerminalKeyDecoder::StringEscapeByte(std::uint8_t byte, KeySink& sink) {
  state_ = State::Ground;
  if (byte == '\\') return;  // the string terminator: the string is dropped
  // Any other sequence ends the string where it begins.
  state_ = State::Escape;
  EscapeByte(byte, sink);
}

void TerminalKeyDecoder::StartUtf8(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1Fu;
    continuationsLeft_ = 1;
    smallestCodePoint_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0Fu;
    continuationsLeft_ = 2;
    smallestCodePoint_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07u;
    continuationsLeft_ = 3;
    smallestCodePoint_ = 0x10000;
  } else {
    return;  // a stray continuation byte or a byte that never starts a character
  }
  state_ = State::Utf8;
}

void TerminalKeyDecoder::Utf8Byte(std::uint8_t byte, KeySink& sink) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;  // cut short: the part read is dropped, the byte read afresh
    GroundByte(byte, sink);
    return;
  }
  codePoint_ = codePoint_ << 6 | (byte & 0x3Fu);
  if (--continuationsLeft_ > 0) return;
  state_ = State::Ground;
  bool wellFormed = codePoint_ >= smallestCodePoint_ && codePoint_ <= 0x10FFFF &&
                    !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
  // A glyph typed as a character is its code page 437 byte with no key of its own (a typed
  // house sign is 7Fh, not Backspace); one whose byte is a control code is dropped, as any
  // character outside the code page is, so that it never acts as an editing key.
  std::uint16_t word = 0;
  if (wellFormed && TypedCharacterKeyWord(codePoint_, &word)) sink.Key(word);
}

void TerminalKeyDecoder::Timeout(KeySink& sink) {
  switch (state_) {
    case State::Escape:
      state_ = State::Ground;
      sink.Key(EscKeyWord);
      return;
    case State::Csi:
    case State::Ss3:
    case State::LinuxFunction:
      GiveBack(sink);  // nobody's terminal stops in the middle of a key: these were typed
      return;
    case State::String:
      if (!stringHasBody_) {
        GiveBack(sink);
        return;
      }
      break;
    default:
      break;
  }
  // A report or a character cut off: too unlike a key to guess at.
  state_ = State::Ground;
}

}  // namespace umova::terminal
