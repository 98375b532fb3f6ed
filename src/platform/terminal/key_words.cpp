// PC keyboard key words, US layout.
#include "platform/terminal/key_words.h"

#include <array>

namespace umova::terminal {

namespace {

// The scan code of the key that types each byte from 20h to 7Eh, shifted or not.
constexpr std::array<std::uint8_t, 128> MakeScanCodes() {
  std::array<std::uint8_t, 128> scan{};
  struct KeyCaps {
    std::uint8_t scan;
    char plain;
    char shifted;
  };
  constexpr KeyCaps keys[] = {
      {0x02, '1', '!'},  {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'},
      {0x06, '5', '%'},  {0x07, '6', '^'},  {0x08, '7', '&'}, {0x09, '8', '*'},
      {0x0A, '9', '('},  {0x0B, '0', ')'},  {0x0C, '-', '_'}, {0x0D, '=', '+'},
      {0x10, 'q', 'Q'},  {0x11, 'w', 'W'},  {0x12, 'e', 'E'}, {0x13, 'r', 'R'},
      {0x14, 't', 'T'},  {0x15, 'y', 'Y'},  {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
      {0x18, 'o', 'O'},  {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'},
      {0x1E, 'a', 'A'},  {0x1F, 's', 'S'},  {0x20, 'd', 'D'}, {0x21, 'f', 'F'},
      {0x22, 'g', 'G'},  {0x23, 'h', 'H'},  {0x24, 'j', 'J'}, {0x25, 'k', 'K'},
      {0x26, 'l', 'L'},  {0x27, ';', ':'},  {0x28, '\'', '"'}, {0x29, '`', '~'},
      {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'},  {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
      {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'},
      {0x33, ',', '<'},  {0x34, '.', '>'},  {0x35, '/', '?'}, {0x39, ' ', ' '},
  };
  for (const KeyCaps& key : keys) {
    scan[static_cast<unsigned char>(key.plain)] = key.scan;
    scan[static_cast<unsigned char>(key.shifted)] = key.scan;
  }
  return scan;
}

constexpr std::array<std::uint8_t, 128> kScanCodes = MakeScanCodes();

constexpr std::uint16_t Word(unsigned scan, unsigned character) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

// Scan codes of the extended keys: plain, with Shift, with Ctrl, with Alt.
struct ExtendedCodes {
  std::uint8_t plain, shift, ctrl, alt;
};
constexpr ExtendedCodes kExtended[] = {
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x49, 0x49, 0x84, 0x99},  // PageUp
    {0x51, 0x51, 0x76, 0xA1},  // PageDown
    {0x52, 0x52, 0x92, 0xA2},  // Insert
    {0x53, 0x53, 0x93, 0xA3},  // Delete
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},  // F2
    {0x3D, 0x56, 0x60, 0x6A},  // F3
    {0x3E, 0x57, 0x61, 0x6B},  // F4
    {0x3F, 0x58, 0x62, 0x6C},  // F5
    {0x40, 0x59, 0x63, 0x6D},  // F6
    {0x41, 0x5A, 0x64, 0x6E},  // F7
    {0x42, 0x5B, 0x65, 0x6F},  // F8
    {0x43, 0x5C, 0x66, 0x70},  // F9
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
};

}  // namespace

std::uint16_t AsciiKeyWord(std::uint8_t byte) {
  switch (byte) {
    case 0x00: return Word(0x03, 0x00);  // Ctrl-2 (Ctrl-@, Ctrl-Space)
    case 0x08:
    case 0x7F: return BackspaceKeyWord;
    case 0x09: return TabKeyWord;
    case 0x0A: return Word(0x24, 0x0A);  // Ctrl-J
    case 0x0D: return EnterKeyWord;
    case 0x1B: return EscKeyWord;
    case 0x1C: return Word(0x2B, 0x1C);  // Ctrl-Backslash
    case 0x1D: return Word(0x1B, 0x1D);  // Ctrl-]
    case 0x1E: return Word(0x07, 0x1E);  // Ctrl-6
    case 0x1F: return Word(0x0C, 0x1F);  // Ctrl-minus
    default: break;
  }
  if (byte < 0x20) return Word(kScanCodes['a' + byte - 1], byte);  // Ctrl with a letter
  if (byte < 0x80) return Word(kScanCodes[byte], byte);
  return CharacterKeyWord(byte);
}

std::uint8_t ScanCodeOf(std::uint8_t byte) { return byte < 0x80 ? kScanCodes[byte] : 0; }

std::uint16_t ExtendedKeyWord(ExtendedKey key, unsigned modifiers) {
  const ExtendedCodes& codes = kExtended[static_cast<unsigned>(key)];
  if ((modifiers & (ModifierAlt | ModifierMeta)) != 0) return Word(codes.alt, 0);
  if ((modifiers & ModifierCtrl) != 0) return Word(codes.ctrl, 0);
  if ((modifiers & ModifierShift) != 0) return Word(codes.shift, 0);
  return Word(codes.plain, 0);
}

}  // namespace umova::terminal
