// The terminal key decoder: a small state machine over the input bytes.
#include "platform/terminal/key_decoder.h"

#include "platform/terminal/cp437.h"
#include "platform/terminal/key_words.h"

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
      unsigned& v = p.values[p.count - 1];
      if (v < 10000) v = v * 10 + static_cast<unsigned>(c - '0');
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

// Keys of the form CSI number [; modifier] ~ (VT and rxvt numbering).
bool TildeKey(unsigned number, ExtendedKey* key) {
  switch (number) {
    case 1: case 7: *key = ExtendedKey::Home; return true;
    case 2: *key = ExtendedKey::Insert; return true;
    case 3: *key = ExtendedKey::Delete; return true;
    case 4: case 8: *key = ExtendedKey::End; return true;
    case 5: *key = ExtendedKey::PageUp; return true;
    case 6: *key = ExtendedKey::PageDown; return true;
    case 11: case 12: case 13: case 14: case 15:
      *key = static_cast<ExtendedKey>(static_cast<unsigned>(ExtendedKey::F1) + number - 11);
      return true;
    case 17: case 18: case 19: case 20: case 21:
      *key = static_cast<ExtendedKey>(static_cast<unsigned>(ExtendedKey::F6) + number - 17);
      return true;
    case 23: *key = ExtendedKey::F11; return true;
    case 24: *key = ExtendedKey::F12; return true;
    default: return false;
  }
}

// CSI sequences: the key word, or 0 for a sequence that names no key.
std::uint16_t CsiKeyWord(const Parameters& p, std::uint8_t final) {
  if (!p.valid) return 0;
  unsigned modifiers = 0;
  ExtendedKey key{};
  if (final == '~') {
    if (p.count == 0 || !TildeKey(p.values[0], &key) || !ModifierOf(p, 1, &modifiers)) return 0;
    return ExtendedKeyWord(key, modifiers);
  }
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
  return p.count == 0 ? KeypadKeyWord(final) : 0;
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
    case State::Utf8: Utf8Byte(byte, sink); return;
  }
}

void TerminalKeyDecoder::GroundByte(std::uint8_t byte, KeySink& sink) {
  if (byte == Esc) {
    state_ = State::Escape;
  } else if (byte < 0x80) {
    sink.Key(AsciiKeyWord(byte));
  } else if (utf8_) {
    StartUtf8(byte, false);
  }
  // Without UTF-8, bytes from 80h up have no known meaning and are dropped.
}

void TerminalKeyDecoder::EscapeByte(std::uint8_t byte, KeySink& sink) {
  state_ = State::Ground;
  if (byte == '[') {
    StartSequence(State::Csi);
  } else if (byte == 'O') {
    StartSequence(State::Ss3);
  } else if (byte == Esc) {
    // Esc pressed twice: the first is a key, the second may begin a sequence.
    sink.Key(EscKeyWord);
    state_ = State::Escape;
  } else if (byte >= 0x80) {
    // Alt with a character that has no PC key: read it to its end and drop it.
    if (utf8_) StartUtf8(byte, true);
  } else if (std::uint16_t alt = AltKeyWord(byte); alt != 0) {
    sink.Key(alt);
  } else {
    sink.Key(EscKeyWord);
    GroundByte(byte, sink);
  }
}

void TerminalKeyDecoder::StartSequence(State state) {
  state_ = state;
  parameterLength_ = 0;
  sequenceUnknown_ = false;
}

void TerminalKeyDecoder::SequenceByte(std::uint8_t byte, KeySink& sink) {
  if (IsParameterByte(byte)) {
    if (parameterLength_ == MaxParameterBytes) {
      sequenceUnknown_ = true;
    } else {
      parameters_[parameterLength_++] = static_cast<char>(byte);
    }
  } else if (IsIntermediateByte(byte)) {
    sequenceUnknown_ = true;
  } else if (IsFinalByte(byte)) {
    FinishSequence(byte, sink);
  } else {
    // A byte that cannot stand in a sequence breaks it: the sequence is dropped and the byte
    // is read afresh.
    state_ = State::Ground;
    GroundByte(byte, sink);
  }
}

void TerminalKeyDecoder::FinishSequence(std::uint8_t final, KeySink& sink) {
  State kind = state_;
  state_ = State::Ground;
  if (sequenceUnknown_) return;
  if (kind == State::Csi && final == '[' && parameterLength_ == 0) {
    state_ = State::LinuxFunction;  // the Linux console's F1 to F5: ESC [ [ A to E
    return;
  }
  Parameters p = ParseParameters(parameters_, parameterLength_);
  std::uint16_t word = kind == State::Csi ? CsiKeyWord(p, final) : Ss3KeyWord(p, final);
  if (word != 0) sink.Key(word);
}

void TerminalKeyDecoder::LinuxFunctionByte(std::uint8_t byte, KeySink& sink) {
  state_ = State::Ground;
  if (byte >= 'A' && byte <= 'E') {
    auto key = static_cast<ExtendedKey>(static_cast<unsigned>(ExtendedKey::F1) + (byte - 'A'));
    sink.Key(ExtendedKeyWord(key, 0));
  } else if (!IsFinalByte(byte) && !IsParameterByte(byte) && !IsIntermediateByte(byte)) {
    GroundByte(byte, sink);
  }
}

void TerminalKeyDecoder::StartUtf8(std::uint8_t byte, bool withAlt) {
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
  utf8WithAlt_ = withAlt;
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
  std::uint8_t cp437 = 0;
  if (wellFormed && !utf8WithAlt_ && Cp437FromUnicode(codePoint_, &cp437)) {
    // A glyph typed as a character is that byte with no key of its own, even where the byte
    // is a control code (a typed house sign is 7Fh, not Backspace).
    sink.Key(CharacterKeyWord(cp437));
  }
}

void TerminalKeyDecoder::Timeout(KeySink& sink) {
  State was = state_;
  state_ = State::Ground;
  if (was == State::Escape) {
    sink.Key(EscKeyWord);
  } else if (was == State::Csi && parameterLength_ == 0 && !sequenceUnknown_) {
    sink.Key(AltKeyWord('['));
  } else if (was == State::Ss3 && parameterLength_ == 0 && !sequenceUnknown_) {
    sink.Key(AltKeyWord('O'));
  }
  // Anything longer that was cut off is too unlike a key to guess at.
}
