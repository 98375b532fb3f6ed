// The terminal key decoder: byte sequences to PC key words.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace umova::terminal::test {

namespace {

// Feeds terminal bytes to TerminalKeyDecoder and compares the key words and breaks that reach its
// sink with what a PC keyboard would give. One table serves for decoding whole and for decoding in
// pieces; further tests cover the pause that ends an open sequence, the choice of interrupt byte,
// and random input. The decoder carries state from one Feed to the next, so independent cases get
// a decoder of their own. Breaks share the list with the keys, under a value just above the 16
// bits of a key word so that the two cannot be confused.
constexpr std::uint32_t BreakEvent = 0x10000;

// Keeps keys and breaks in one list, so a break that arrives too early or too late among the keys
// shows up as a difference.
struct Recorder : KeySink {
  std::vector<std::uint32_t> events;
  void Key(std::uint16_t keyWord) override { events.push_back(keyWord); }
  void Break() override { events.push_back(BreakEvent); }
};

// Bytes as a C string literal, to paste a failing case back in.
std::string Quoted(const std::string& bytes) {
  std::string out = "\"";
  for (char byte : bytes) {
    // Where char is signed, a byte such as E2h would be negative and print as FFFFFFE2; the cast
    // keeps it at two digits.
    auto c = static_cast<unsigned char>(byte);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      // The literal is closed and reopened after each hex escape, because an escape swallows every
      // hex digit behind it. Esc and "A" come out as "\x1B""A", where "\x1BA" would be a single,
      // different character.
      std::snprintf(hex, sizeof hex, "\\x%02X\"\"", c);
      out += hex;
    }
  }
  return out + "\"";
}

// Comparing text instead of numbers makes a failure print the key words in hex, as the tables
// write them.
std::string Words(const std::vector<std::uint32_t>& events) {
  std::string out;
  for (std::uint32_t e : events) {
    char text[12];
    // The text for a break has no conversion in it, so the extra argument is simply ignored.
    std::snprintf(text, sizeof text, e == BreakEvent ? "BREAK " : "%04X ", e);
    out += text;
  }
  return out;
}

// Decodes in a single Feed and never calls Timeout, so a sequence still open at the end adds
// nothing to the result.
std::vector<std::uint32_t> Decode(const std::string& bytes, bool utf8 = true, int intr = 0x03) {
  TerminalKeyDecoder decoder(utf8, intr);
  Recorder recorder;
  decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), recorder);
  return recorder.events;
}

// A key word has the scan code in its high byte and the character in its low byte: 1E61h is scan
// code 1Eh with "a" (61h). Keys without a character, such as Up at 4800h, have 00h there.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::uint32_t> keys;
};

// Every sequence ends with a byte that completes it, so no pause is needed to read it.
const std::vector<Case>& Cases() {
  // Input that must be dropped is mostly followed by an "a", whose 1E61h proves that the decoder
  // gave up neither too early nor too late. Literals are split before a letter or digit that a hex
  // escape would otherwise take in, and the NUL case passes its length because a C string would
  // end there. Built once, on the first call.
  static const std::vector<Case> cases = {
      {"letters", "aZ", {0x1E61, 0x2C5A}},
      {"digits and signs", "1.-+e", {0x0231, 0x342E, 0x0C2D, 0x0D2B, 0x1265}},
      {"blank", " ", {0x3920}},
      {"Enter", "\r", {0x1C0D}},
      {"Backspace as DEL", "\x7F", {0x0E08}},
      {"Backspace as BS", "\x08", {0x0E08}},
      {"Tab", "\t", {0x0F09}},
      {"Ctrl-A, Ctrl-D, Ctrl-F, Ctrl-S, Ctrl-Q, Ctrl-Z", "\x01\x04\x06\x13\x11\x1A",
       {0x1E01, 0x2004, 0x2106, 0x1F13, 0x1011, 0x2C1A}},
      {"Ctrl-J", "\n", {0x240A}},
      {"NUL is Ctrl-2", std::string("\0", 1), {0x0300}},
      {"Up Down Right Left (CSI)", "\x1b[A\x1b[B\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"Up Down Right Left (SS3)", "\x1bOA\x1bOB\x1bOC\x1bOD", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"Home End (CSI, SS3)", "\x1b[H\x1b[F\x1bOH\x1bOF", {0x4700, 0x4F00, 0x4700, 0x4F00}},
      {"Home End (VT, rxvt)", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {0x4700, 0x4F00, 0x4700, 0x4F00}},
      {"Insert Delete PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
      {"F1-F4 (SS3)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"F1-F4 (VT)", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400}},
      {"F11 F12", "\x1b[23~\x1b[24~", {0x8500, 0x8600}},
      {"F1-F5 (Linux console)", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
      {"Shift, Ctrl, Alt with F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {0x5400, 0x5E00, 0x6800}},
      {"Ctrl+Alt counts as Alt", "\x1b[1;7P", {0x6800}},
      {"Ctrl with F5 and F12", "\x1b[15;5~\x1b[24;5~", {0x6200, 0x8A00}},
      {"Ctrl with arrows", "\x1b[1;5D\x1b[1;5C\x1b[1;5A\x1b[1;5B", {0x7300, 0x7400, 0x8D00, 0x9100}},
      {"Alt with Up, Shift with Home", "\x1b[1;3A\x1b[1;2H", {0x9800, 0x4700}},
      {"old SS3 modifier form", "\x1bO5P\x1bO2A", {0x5E00, 0x4800}},
      {"Shift-Tab", "\x1b[Z", {0x0F00}},
      {"Esc, then a letter (Alt with it)", "\x1b" "a\x1b" "Q", {0x011B, 0x1E61, 0x011B, 0x1051}},
      {"Esc, then a digit typed at once", "12\x1b" "5", {0x0231, 0x0332, 0x011B, 0x0635}},
      {"Esc, then signs", "\x1b-\x1b.\x1b;", {0x011B, 0x0C2D, 0x011B, 0x342E, 0x011B, 0x273B}},
      {"Esc, then Enter", "\x1b\r", {0x011B, 0x1C0D}},
      {"Esc, then Backspace", "\x1b\x7F", {0x011B, 0x0E08}},
      {"Esc, then a blank", "\x1b ", {0x011B, 0x3920}},
      {"keypad Enter in application mode", "\x1bOM", {0x1C0D}},
      {"Esc, then a sequence", "\x1b\x1b[A", {0x011B, 0x4800}},
      {"Esc twice, then a sequence", "\x1b\x1b\x1b[A", {0x011B, 0x011B, 0x4800}},
      {"Esc before a control code", "\x1b\x01", {0x011B, 0x1E01}},
      {"code page 437 letters", "\xC3\xA9\xC3\x87\xC3\xBF", {0x0082, 0x0080, 0x0098}},
      {"code page 437 graphics", "\xE2\x96\x91\xE2\x95\x94", {0x00B0, 0x00C9}},
      // The glyphs of the control codes (smiley, arrow, inverse bullet, double exclamation,
      // note) cannot be typed as characters on a PC: dropped, never an editing key.
      {"glyphs of control codes", "1\xE2\x98\xBA\xE2\x86\x90\xE2\x97\x98\xE2\x80\xBC\xE2\x99\xAA" "2",
       {0x0231, 0x0332}},
      {"house sign is a character, not Backspace", "\xE2\x8C\x82", {0x007F}},
      {"non-breaking space", "\xC2\xA0", {0x00FF}},
      {"not in code page 437", "\xE2\x82\xAC" "a", {0x1E61}},
      {"outside the BMP", "\xF0\x9F\x98\x80" "a", {0x1E61}},
      {"unknown CSI key numbers", "\x1b[9~\x1b[99~\x1b[16~" "a", {0x1E61}},
      {"private CSI (device replies)", "\x1b[?1;2c\x1b[>0;95;0c" "a", {0x1E61}},
      {"bracketed paste marks", "\x1b[200~x\x1b[201~", {0x2D78}},
      {"pasted lines end in LF or CR LF", "\x1b[200~1.5\n2\r\n\x1b[201~", {0x0231, 0x342E, 0x0635, 0x1C0D, 0x0332, 0x1C0D}},
      {"pasted lines end in CR", "\x1b[200~7\r\r8\x1b[201~", {0x0837, 0x1C0D, 0x1C0D, 0x0938}},
      {"LF after a paste is Ctrl-J again", "\x1b[200~\r\x1b[201~\n\r\n", {0x1C0D, 0x240A, 0x1C0D, 0x240A}},
      {"CSI with intermediates", "\x1b[1 q" "a", {0x1E61}},
      {"kitty key forms with sub-parameters", "\x1b[97:65;5u\x1b[1:2A" "a", {0x1E61}},
      // Keys reported whole (xterm's modifyOtherKeys): as a PC keyboard gives them.
      {"reported Alt+5, Alt+letter, Alt+=", "\x1b[27;3;53~\x1b[27;3;97~\x1b[27;3;61~", {0x7C00, 0x1E00, 0x8300}},
      {"reported Ctrl+A, Ctrl+D, Ctrl+F, Ctrl+S", "\x1b[27;5;97~\x1b[27;5;100~\x1b[27;5;102~\x1b[27;5;115~",
       {0x1E01, 0x2004, 0x2106, 0x1F13}},
      {"reported Shift+A, Ctrl+Shift+A", "\x1b[27;2;65~\x1b[27;6;65~", {0x1E41, 0x1E01}},
      {"reported Ctrl-2, Ctrl-6, Ctrl-minus, Ctrl-[", "\x1b[27;5;50~\x1b[27;5;54~\x1b[27;5;45~\x1b[27;5;91~",
       {0x0300, 0x071E, 0x0C1F, 0x1A1B}},
      {"reported Ctrl+Enter, Alt+Backspace, Shift+Tab, Alt+Esc",
       "\x1b[27;5;13~\x1b[27;3;127~\x1b[27;2;9~\x1b[27;3;27~", {0x1C0A, 0x0E00, 0x0F00, 0x0100}},
      {"reported Ctrl with keys that have no code", "\x1b[27;5;49~\x1b[27;5;46~\x1b[27;3;233~" "a", {0x1E61}},
      {"reported Shift with a letter beyond ASCII", "\x1b[27;2;201~", {0x0090}},
      {"reported Ctrl+C is Break", "\x1b[27;5;99~", {BreakEvent}},
      // The kitty keyboard protocol: Esc, Alt and Ctrl combinations, the keypad.
      {"kitty Esc needs no pause", "\x1b[27u" "5", {0x011B, 0x0635}},
      {"kitty Alt+5, Ctrl+a, Ctrl+Shift+a", "\x1b[53;3u\x1b[97;5u\x1b[97;6u", {0x7C00, 0x1E01, 0x1E01}},
      {"kitty lock keys change nothing", "\x1b[97;69u\x1b[57400;129u", {0x1E01, 0x4F31}},
      {"kitty Super counts as Alt", "\x1b[97;9u", {0x1E00}},
      {"kitty keypad Enter, keypad End, keypad minus", "\x1b[57414u\x1b[57424u\x1b[57412u", {0x1C0D, 0x4F00, 0x4A2D}},
      {"kitty Ctrl+c is Break", "\x1b[99;5u", {BreakEvent}},
      {"kitty keys the console does not know", "\x1b[57376u\x1b[57358u\x1b[57427u" "a", {0x1E61}},
      {"kitty codes and modifiers out of range", "\x1b[1114112u\x1b[97;300u\x1b[9786u" "a", {0x1E61}},
      {"focus reports", "\x1b[I\x1b[O" "a", {0x1E61}},
      {"arrow with a number other than 1", "\x1b[2;5A" "a", {0x1E61}},
      {"modifier out of range", "\x1b[1;99A\x1b[3;17~" "a", {0x1E61}},
      {"too many parameters", "\x1b[1;2;3;4;5~" "a", {0x1E61}},
      {"very long parameters", "\x1b[11111111111111111111111111111111111111A" "a", {0x1E61}},
      {"huge numbers", "\x1b[4294967297~" "a", {0x1E61}},
      {"unknown SS3", "\x1bOZ\x1bO9;9P" "a", {0x1E61}},
      {"unknown Linux console key", "\x1b[[Z" "a", {0x1E61}},
      // A sequence broken off was typed: Esc, its bytes, then the byte that broke it.
      {"sequence broken by Esc", "\x1b[1;5\x1b[A", {0x011B, 0x1A5B, 0x0231, 0x273B, 0x0635, 0x4800}},
      {"sequence broken by Enter", "\x1b[12\r", {0x011B, 0x1A5B, 0x0231, 0x0332, 0x1C0D}},
      {"sequence broken by a UTF-8 character", "\x1b[1\xC3\xA9", {0x011B, 0x1A5B, 0x0231, 0x0082}},
      {"SS3 broken by Backspace", "\x1bO\x7F", {0x011B, 0x184F, 0x0E08}},
      {"parameter after an intermediate", "\x1b[1!2", {0x011B, 0x1A5B, 0x0231, 0x0221, 0x0332}},
      {"Linux console key broken by Enter", "\x1b[[\r", {0x011B, 0x1A5B, 0x1A5B, 0x1C0D}},
      {"Esc, then a character outside ASCII", "\x1b\xC3\xA9" "a", {0x011B, 0x0082, 0x1E61}},
      {"too long to have been typed", "\x1b[" + std::string(40, '1') + "\r", {0x1C0D}},
      {"rxvt Shift, Ctrl, Ctrl-Shift with Delete", "\x1b[3$\x1b[3^\x1b[3@", {0x5300, 0x9300, 0x9300}},
      {"rxvt forms cost only their own bytes", "\x1b[3$" "5\x1b[11^" "5", {0x5300, 0x0635, 0x5E00, 0x0635}},
      {"rxvt Shift and Ctrl with Home, End, PgUp", "\x1b[7$\x1b[8^\x1b[5^", {0x4700, 0x7500, 0x8400}},
      {"rxvt Shift with arrows", "\x1b[a\x1b[b\x1b[c\x1b[d", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"rxvt Ctrl with arrows", "\x1bOa\x1bOb\x1bOc\x1bOd", {0x8D00, 0x9100, 0x7400, 0x7300}},
      {"Shift with F3 to F10 as F13 to F20", "\x1b[25~\x1b[29~\x1b[34~", {0x5600, 0x5900, 0x5D00}},
      {"rxvt Ctrl with Shift-F3", "\x1b[25^", {0x6000}},
      {"rxvt finals after two numbers or an unknown one", "\x1b[1;2^" "a\x1b[99$" "a", {0x1E61, 0x1E61}},
      {"DECRQM answer with $ before its final", "\x1b[4;2$y" "a", {0x1E61}},
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07" "a", {0x1E61}},
      {"OSC ended by ST", "\x1b]0;title 1.5\x1b\\" "a", {0x1E61}},
      {"OSC with UTF-8", "\x1b]2;caf\xC3\xA9\x07" "a", {0x1E61}},
      {"DCS, APC, PM, SOS", "\x1bP1$r0m\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^p\x1b\\\x1bXs\x1b\\" "a", {0x1E61}},
      {"string cut off by a sequence", "\x1b]0;t\x1b[A", {0x4800}},
      {"Break cuts a string", "\x1b]0;\x03" "a", {BreakEvent, 0x1E61}},
      {"mouse report", "\x1b[M #!" "a\x1b[M`AB" "b", {0x1E61, 0x3062}},
      {"mouse report broken by Enter", "\x1b[M \r", {0x1C0D}},
      {"SGR and urxvt mouse reports", "\x1b[<0;12;5M\x1b[<0;12;5m\x1b[32;12;5M" "a", {0x1E61}},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF\xF0\x80\x80\xAF" "a", {0x1E61}},
      {"surrogates", "\xED\xA0\x80\xED\xBF\xBF" "a", {0x1E61}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80\xF5\x80\x80\x80" "a", {0x1E61}},
      {"stray continuation bytes", "\x80\xBF" "a", {0x1E61}},
      {"cut-off character, then ASCII", "\xE2\x96" "a", {0x1E61}},
      {"cut-off character, then another", "\xE2\xC3\xA9", {0x0082}},
      {"Ctrl-C is Break", "a\x03" "b", {0x1E61, BreakEvent, 0x3062}},
      {"Break cuts a sequence", "\x1b[1;\x03" "A", {BreakEvent, 0x1E41}},
      {"Break cuts a character", "\xE2\x03", {BreakEvent}},
  };
  // The modifier number in a sequence is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4. So 5 is Ctrl,
  // and 7 is Alt with Ctrl, which counts as Alt: Esc [1;7P gives 6800h like Esc [1;3P. In the
  // kitty forms Caps Lock adds 64 and Num Lock 128, so 69 is still plain Ctrl.
  return cases;
}

// A sequence that breaks off is replayed as typed keys. For Esc [1;5 followed by Esc [A, the first
// five bytes become Esc, "[", "1", ";" and "5", and the second Esc starts afresh and ends as Up.
TEST(TerminalKeyDecoder, DecodesTheTable) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(Words(Decode(c.bytes)), Words(c.keys)) << c.name << ": " << Quoted(c.bytes);
  }
}

// A read from a terminal may end anywhere, even inside a UTF-8 character, so where the pieces meet
// must not matter. No Timeout is called between them: only a pause, not the end of a read, closes
// a sequence.
TEST(TerminalKeyDecoder, GivesTheSameKeysWhateverTheReadsSplit) {
  for (const Case& c : Cases()) {
    // Starts at 1 and stops before the size, so both pieces hold at least one byte; a case of one
    // byte skips this loop.
    for (std::size_t split = 1; split < c.bytes.size(); ++split) {
      TerminalKeyDecoder decoder;
      Recorder recorder;
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
      decoder.Feed(bytes, split, recorder);
      decoder.Feed(bytes + split, c.bytes.size() - split, recorder);
      EXPECT_EQ(Words(recorder.events), Words(c.keys))
          << c.name << " split at " << split << ": " << Quoted(c.bytes);
    }
    TerminalKeyDecoder decoder;
    Recorder recorder;
    // Byte by byte, each state the case passes through has to survive the return from Feed, which
    // a single split tests only one at a time.
    for (char byte : c.bytes) {
      auto b = static_cast<std::uint8_t>(byte);
      decoder.Feed(&b, 1, recorder);
    }
    EXPECT_EQ(Words(recorder.events), Words(c.keys)) << c.name << " byte by byte";
  }
}

// Feeds `before`, lets the pause pass, then feeds `after`.
std::vector<std::uint32_t> DecodeWithPause(const std::string& before, const std::string& after) {
  TerminalKeyDecoder decoder;
  Recorder recorder;
  decoder.Feed(reinterpret_cast<const std::uint8_t*>(before.data()), before.size(), recorder);
  // Timeout stands in for the passing of time, so the test needs no clock. It is called only while
  // something is open, as the decoder's user would do after asking Pending.
  if (decoder.Pending()) decoder.Timeout(recorder);
  // One Timeout has to settle whatever was open, or the bytes in `after` would be read as its
  // continuation.
  EXPECT_FALSE(decoder.Pending());
  // Nothing ends a sequence opened by these bytes, which is why a second Esc here yields no key.
  decoder.Feed(reinterpret_cast<const std::uint8_t*>(after.data()), after.size(), recorder);
  return recorder.events;
}

TEST(TerminalKeyDecoder, TellsEscFromASequenceByThePause) {
  struct PauseCase {
    std::string before, after;
    std::vector<std::uint32_t> keys;
  };
  // Short beginnings that a person could have typed come out as keys: Esc [1; and then, after the
  // pause, "5A" give six separate keys. Reports already under way, mouse bytes and half a UTF-8
  // character are dropped instead, since typing them out would put rubbish into the input.
  const PauseCase cases[] = {
      {"\x1b", "", {0x011B}},
      {"\x1b", "[A", {0x011B, 0x1A5B, 0x1E41}},  // Esc, then [ and A typed
      {"\x1b", "\x1b", {0x011B}},                 // the second Esc waits for its own pause
      {"a\x1b", "b", {0x1E61, 0x011B, 0x3062}},
      {"\x1b[", "A", {0x011B, 0x1A5B, 0x1E41}},   // Esc, then [ and A typed
      {"\x1bO", "A", {0x011B, 0x184F, 0x1E41}},
      {"\x1b[1;", "5A", {0x011B, 0x1A5B, 0x0231, 0x273B, 0x0635, 0x1E41}},  // typed, all of it
      {"\x1b[[", "A", {0x011B, 0x1A5B, 0x1A5B, 0x1E41}},
      {"\x1b]", "x", {0x011B, 0x1B5D, 0x2D78}},
      {"\x1bP", "", {0x011B, 0x1950}},
      {"\x1b]11;rgb:00", "x", {0x2D78}},         // a report cut off is dropped
      {"\x1b]0;t\x1b", "x", {0x2D78}},
      {"\x1b[M!", "x", {0x2D78}},
      {"\xE2\x96", "\x91", {}},                    // a cut-off character too
  };
  for (const PauseCase& c : cases) {
    EXPECT_EQ(Words(DecodeWithPause(c.before, c.after)), Words(c.keys))
        << Quoted(c.before) << " pause " << Quoted(c.after);
  }
}

// Esc followed by any byte that continues no sequence is the Esc key, then that byte's key, at
// once and whatever came before: no key typed after Esc is lost.
TEST(TerminalKeyDecoder, EscThenAnyOtherByteIsBothKeys) {
  // These are left out because Esc does not stand alone before them: the first seven open longer
  // sequences, a second Esc waits for what follows, and 03h is the interrupt byte, which gives a
  // break instead of a key.
  const std::string continuing = "[O]P_^X\x1b\x03";
  // Nothing, a completed key sequence and a completed string: the state these leave behind must
  // not change how the next Esc is read.
  for (const std::string& before : {std::string(), std::string("\x1b[1;5A"), std::string("\x1b]0;t\x07")}) {
    // Stops below 80h because higher bytes are parts of UTF-8 characters and give no key by
    // themselves.
    for (int b = 0; b < 0x80; ++b) {
      const char byte = static_cast<char>(b);
      if (continuing.find(byte) != std::string::npos) continue;
      TerminalKeyDecoder decoder;
      Recorder recorder;
      std::string bytes = before + "\x1b" + byte;
      decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), recorder);
      EXPECT_FALSE(decoder.Pending()) << Quoted(bytes);
      // Stops the test here if a key is missing, since the next line steps back two events from
      // the end.
      ASSERT_GE(recorder.events.size(), 2u) << Quoted(bytes);
      // Only the last two events count, because the bytes before may have produced a key of their
      // own: Esc [1;5A is Ctrl with Up.
      std::vector<std::uint32_t> last(recorder.events.end() - 2, recorder.events.end());
      // The expected second key comes from decoding the byte alone in a new decoder, so the test
      // needs no table, but each byte that gets this far must yield a key by itself.
      EXPECT_EQ(Words(last), Words({0x011B, Decode(std::string(1, byte))[0]})) << Quoted(bytes);
    }
  }
}

// One decoder goes through all the steps, and each call carries on from the one before: Esc, then
// "[1", then "~" make up a single Home key, and C3h waits for A9h.
TEST(TerminalKeyDecoder, PendingOnlyWhileASequenceIsOpen) {
  TerminalKeyDecoder decoder;
  Recorder recorder;
  auto feed = [&](const char* bytes) {
    decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes), std::strlen(bytes), recorder);
    return decoder.Pending();
  };
  EXPECT_FALSE(feed("abc"));
  EXPECT_TRUE(feed("\x1b"));
  EXPECT_TRUE(feed("[1"));
  EXPECT_FALSE(feed("~"));
  EXPECT_TRUE(feed("\xC3"));
  EXPECT_FALSE(feed("\xA9"));
}

// The interrupt byte decides what breaks, not the letter C. With 7Fh chosen, 03h is the ordinary
// key word 2E03h and the byte that is otherwise Backspace becomes the break.
TEST(TerminalKeyDecoder, InterruptKeyIsWhatTheTerminalNames) {
  EXPECT_EQ(Words(Decode("\x03\x7F", true, 0x7F)), Words({0x2E03, BreakEvent}));
  EXPECT_EQ(Words(Decode("\x03", true, NoInterruptByte)), Words({0x2E03}));
  // Reported whole, the key that types the interrupt byte is the interrupt key, and no other.
  EXPECT_EQ(Words(Decode("\x1b[27;5;99~\x1b[120;5u", true, 0x18)), Words({0x2E03, BreakEvent}));
  // With no interrupt byte, Ctrl with "c" (99) and with "x" (120) are both plain keys, also when
  // the terminal reports them whole.
  EXPECT_EQ(Words(Decode("\x1b[99;5u\x1b[27;5;120~", true, NoInterruptByte)), Words({0x2E03, 0x2D18}));
}

// Bytes from 80h up vanish one at a time without waiting for a partner. After Esc such a byte
// still settles the Esc as a key, so 011Bh appears although E9h itself gives nothing.
TEST(TerminalKeyDecoder, WithoutUtf8DropsBytesAbove7F) {
  EXPECT_EQ(Words(Decode("\xC3\xA9" "a\xE9\x1b\xE9" "b", false)), Words({0x1E61, 0x011B, 0x3062}));
}

// Random bytes, weighted towards the ones that start and fill sequences.
std::string RandomBytes(std::mt19937& random, std::size_t length) {
  // Repeating a character raises its odds: Esc, "[" and ";" are each in here three times. Purely
  // random bytes would seldom form a sequence long enough to reach the deeper states.
  static const std::string kInteresting = "\x1b\x1b\x1b[[[OO;;;0123456789~ABCDHFPQRSZu?\x03\r\x7F";
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) {
    unsigned pick = random() % 4;
    // Half of the bytes come from the list, a quarter are 80h to FFh, and a quarter are 00h to 7Fh
    // with control codes and NUL among them.
    if (pick < 2) {
      bytes += kInteresting[random() % kInteresting.size()];
    } else if (pick == 2) {
      bytes += static_cast<char>(0x80 + random() % 0x80);
    } else {
      bytes += static_cast<char>(random() % 0x80);
    }
  }
  return bytes;
}

TEST(TerminalKeyDecoder, RandomBytesGiveOnlyWellFormedKeys) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20261222);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = RandomBytes(random, 1 + random() % 40);
    // Whole, and in random pieces: the same keys, each one a real key word.
    std::vector<std::uint32_t> whole = Decode(bytes);
    TerminalKeyDecoder decoder;
    Recorder pieces;
    for (std::size_t at = 0; at < bytes.size();) {
      // Pieces of 1 to 5 bytes, cut to what is left, so the last one ends exactly at the end of
      // the string and the loop always moves on.
      std::size_t n = std::min<std::size_t>(1 + random() % 5, bytes.size() - at);
      decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), n, pieces);
      at += n;
    }
    // Both decoders may end with a sequence still open. Neither is timed out, so the lists have to
    // agree without its bytes.
    ASSERT_EQ(Words(pieces.events), Words(whole)) << Quoted(bytes);
    for (std::uint32_t e : whole) {
      // A break lies outside the key word range, and the split into character and scan code below
      // would make no sense for it.
      if (e == BreakEvent) continue;
      unsigned character = e & 0xFFu, scan = e >> 8;
      // 0000h is Ctrl-Break's own word: a key without a character code has a scan code, and
      // characters beyond ASCII come from no key of their own.
      ASSERT_TRUE(character != 0 ? character < 0x80 || scan == 0 : scan != 0)
          << "key " << Words({e}) << " from " << Quoted(bytes);
    }
  }
}

// Pauses change which keys come out, so the keys themselves are not compared here. What counts is
// that the decoder can always be brought back to rest.
TEST(TerminalKeyDecoder, RandomBytesWithPausesNeverLeaveItStuck) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = RandomBytes(random, 1 + random() % 40);
    TerminalKeyDecoder decoder;
    Recorder recorder;
    for (std::size_t at = 0; at < bytes.size();) {
      std::size_t n = std::min<std::size_t>(1 + random() % 5, bytes.size() - at);
      decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), n, recorder);
      at += n;
      // The number is drawn before Pending is asked, so the random sequence, and with it the later
      // input, does not depend on what the decoder does.
      if (random() % 3 == 0 && decoder.Pending()) decoder.Timeout(recorder);
    }
    // The loop may end with a sequence open. A single Timeout must be enough, whatever state the
    // bytes led to.
    if (decoder.Pending()) decoder.Timeout(recorder);
    ASSERT_FALSE(decoder.Pending()) << Quoted(bytes);
    // After any of that, an ordinary key still comes through as itself.
    decoder.Feed(reinterpret_cast<const std::uint8_t*>("x"), 1, recorder);
    // Were a string or a mouse report still open, the "x" would be swallowed and the last event
    // would be some earlier key, or there would be none.
    ASSERT_EQ(recorder.events.back(), 0x2D78u) << Quoted(bytes);
  }
}

}  // namespace

}  // namespace umova::terminal::test
