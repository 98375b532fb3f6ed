// Reading a compiled terminfo entry: the header, the boolean flags, the string offsets and the
// few strings needed, each read where it lies, so that the look-up needs little stack.
#include "platform/terminal/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace umova::terminal {

namespace {

constexpr unsigned LegacyMagic = 0432;    // numbers of 16 bits
constexpr unsigned WideMagic = 01036;     // numbers of 32 bits
constexpr std::size_t HeaderBytes = 12;

// Indices of the capabilities in the compiled tables.
constexpr std::size_t GenericFlag = 6;           // gn: a generic type such as "dumb"
constexpr std::size_t HardCopyFlag = 7;          // hc: prints on paper
constexpr std::size_t BackColourEraseFlag = 28;  // bce
constexpr std::size_t CursorAddressString = 10;  // cup
constexpr std::size_t KeypadLocalString = 88;    // rmkx
constexpr std::size_t KeypadTransmitString = 89; // smkx

constexpr std::size_t MaxPath = 1024;
constexpr char kSystemDirectory[] = "/usr/share/terminfo";

unsigned Short(const std::uint8_t* bytes) { return bytes[0] | static_cast<unsigned>(bytes[1]) << 8; }

// Where an entry's bytes come from: memory, or the file read piece by piece.
class EntryBytes {
 public:
  virtual ~EntryBytes() = default;
  // Reads `count` bytes at `offset` into `out`; false when they are not all there.
  virtual bool Read(std::size_t offset, std::uint8_t* out, std::size_t count) const = 0;
  // Reads up to `capacity` bytes at `offset`: how many there are.
  virtual std::size_t ReadSome(std::size_t offset, std::uint8_t* out,
                               std::size_t capacity) const = 0;
};

class MemoryBytes final : public EntryBytes {
 public:
  MemoryBytes(const std::uint8_t* bytes, std::size_t count) : bytes_(bytes), count_(count) {}
  bool Read(std::size_t offset, std::uint8_t* out, std::size_t count) const override {
    return ReadSome(offset, out, count) == count;
  }
  std::size_t ReadSome(std::size_t offset, std::uint8_t* out, std::size_t capacity) const override {
    if (offset >= count_) return 0;
    std::size_t n = count_ - offset < capacity ? count_ - offset : capacity;
    std::memcpy(out, bytes_ + offset, n);
    return n;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t count_;
};

class FileBytes final : public EntryBytes {
 public:
  explicit FileBytes(int fd) : fd_(fd) {}
  bool Read(std::size_t offset, std::uint8_t* out, std::size_t count) const override {
    return ReadSome(offset, out, count) == count;
  }
  std::size_t ReadSome(std::size_t offset, std::uint8_t* out, std::size_t capacity) const override {
    std::size_t got = 0;
    while (got < capacity) {
      ssize_t n = pread(fd_, out + got, capacity - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  }

 private:
  int fd_;
};

// The layout of an entry, from its header.
struct Layout {
  std::size_t flags = 0, flagCount = 0;
  std::size_t strings = 0, stringCount = 0;  // the offsets' table
  std::size_t table = 0, tableBytes = 0;     // the strings themselves
};

bool ReadLayout(const EntryBytes& entry, Layout* layout) {
  std::uint8_t header[HeaderBytes];
  if (!entry.Read(0, header, sizeof header)) return false;
  const unsigned magic = Short(header);
  if (magic != LegacyMagic && magic != WideMagic) return false;
  const std::size_t namesBytes = Short(header + 2);
  const std::size_t numberCount = Short(header + 6);
  const std::size_t numberBytes = magic == WideMagic ? 4 : 2;
  layout->flagCount = Short(header + 4);
  layout->stringCount = Short(header + 8);
  layout->tableBytes = Short(header + 10);
  // A count of FFFFh means "none" in old entries; anything that large is no entry of ours.
  for (std::size_t count : {namesBytes, layout->flagCount, numberCount, layout->stringCount}) {
    if (count > 0x7FFF) return false;
  }
  layout->flags = HeaderBytes + namesBytes;
  std::size_t numbers = layout->flags + layout->flagCount;
  if (numbers % 2 != 0) ++numbers;  // the numbers start on an even byte
  layout->strings = numbers + numberCount * numberBytes;
  layout->table = layout->strings + layout->stringCount * 2;
  return true;
}

bool Flag(const EntryBytes& entry, const Layout& layout, std::size_t index) {
  std::uint8_t value = 0;
  return index < layout.flagCount && entry.Read(layout.flags + index, &value, 1) && value == 1;
}

// The offset of string `index` in the table: false when the entry is cut off before it;
// *present false when the string is absent (-1) or cancelled (-2).
bool StringOffset(const EntryBytes& entry, const Layout& layout, std::size_t index,
                  bool* present, std::size_t* offset) {
  *present = false;
  if (index >= layout.stringCount) return true;
  std::uint8_t bytes[2];
  if (!entry.Read(layout.strings + index * 2, bytes, sizeof bytes)) return false;
  *offset = Short(bytes);
  *present = *offset < 0x8000;
  return true;
}

// A mode string as it can be sent as it stands: escape and printable bytes, no parameters and
// no padding.
bool IsPlainModeString(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if ((c < 0x20 && c != 0x1B) || c > 0x7E || c == '%' || (c == '$' && p[1] == '<')) return false;
  }
  return true;
}

// String `index` into `out` (MaxKeypadString + 1 bytes), empty when the entry has no such
// plain string.
void ModeString(const EntryBytes& entry, const Layout& layout, std::size_t index, char* out) {
  out[0] = '\0';
  bool present = false;
  std::size_t offset = 0;
  if (!StringOffset(entry, layout, index, &present, &offset) || !present ||
      offset >= layout.tableBytes) {
    return;
  }
  std::uint8_t bytes[MaxKeypadString + 1];
  const std::size_t left = layout.tableBytes - offset;
  const std::size_t got = entry.ReadSome(layout.table + offset, bytes,
                                         left < sizeof bytes ? left : sizeof bytes);
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(bytes, 0, got));
  if (end == nullptr) return;  // longer than any keypad mode, or cut off
  std::memcpy(out, bytes, static_cast<std::size_t>(end - bytes) + 1);
  if (!IsPlainModeString(out)) out[0] = '\0';
}

bool ParseEntry(const EntryBytes& entry, TerminalAbilities* abilities) {
  Layout layout;
  if (!ReadLayout(entry, &layout)) return false;
  bool cursorAddress = false;
  std::size_t offset = 0;
  if (!StringOffset(entry, layout, CursorAddressString, &cursorAddress, &offset)) return false;
  abilities->movesCursor = cursorAddress && !Flag(entry, layout, GenericFlag) &&
                           !Flag(entry, layout, HardCopyFlag);
  abilities->backgroundErase = Flag(entry, layout, BackColourEraseFlag);
  ModeString(entry, layout, KeypadTransmitString, abilities->keypadOn);
  ModeString(entry, layout, KeypadLocalString, abilities->keypadOff);
  return true;
}

// A name that stays inside the directory it is looked up in, and is no hidden file there.
bool IsPlainFileName(const char* name) {
  return name[0] != '\0' && name[0] != '.' && std::strchr(name, '/') == nullptr &&
         std::strlen(name) < MaxPath / 2;
}

// Reads the entry at `path` when it is a regular file.
bool ReadEntryFile(const char* path, TerminalAbilities* abilities) {
  // Without waiting: a FIFO or a terminal device put where an entry should be is no entry, and
  // must not stop the start-up.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status {};
  bool found = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
               ParseEntry(FileBytes(fd), abilities);
  close(fd);
  return found;
}

// Appends `length` bytes of `text` to the path being built; false when it would not fit.
bool AppendToPath(char* path, std::size_t* used, const char* text, std::size_t length) {
  if (*used + length >= MaxPath) return false;
  std::memcpy(path + *used, text, length);
  *used += length;
  path[*used] = '\0';
  return true;
}

// Looks for `name` in the directory `directory` (`length` bytes) followed by `suffix`.
bool LookUpIn(const char* directory, std::size_t length, const char* suffix, const char* name,
              TerminalAbilities* abilities) {
  if (length == 0) return false;
  static constexpr char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(name[0]);
  // Entries live under their first letter, or (on some systems) its hexadecimal code.
  const char letter[] = {'/', static_cast<char>(first), '/'};
  const char hex[] = {'/', kHex[first >> 4], kHex[first & 0xF], '/'};
  for (int form = 0; form < 2; ++form) {
    char path[MaxPath];
    std::size_t used = 0;
    const bool fits = AppendToPath(path, &used, directory, length) &&
                      AppendToPath(path, &used, suffix, std::strlen(suffix)) &&
                      (form == 0 ? AppendToPath(path, &used, letter, sizeof letter)
                                 : AppendToPath(path, &used, hex, sizeof hex)) &&
                      AppendToPath(path, &used, name, std::strlen(name));
    if (fits && ReadEntryFile(path, abilities)) return true;
  }
  return false;
}

bool LookUpIn(const char* directory, const char* name, TerminalAbilities* abilities) {
  return directory != nullptr && LookUpIn(directory, std::strlen(directory), "", name, abilities);
}

// Each directory of a TERMINFO_DIRS value, in order, with an empty one as the system's.
bool LookUpInList(const char* list, const char* name, TerminalAbilities* abilities) {
  for (const char* part = list;;) {
    const char* end = std::strchr(part, ':');
    std::size_t length = end == nullptr ? std::strlen(part) : static_cast<std::size_t>(end - part);
    if (length == 0 ? LookUpIn(kSystemDirectory, name, abilities)
                    : LookUpIn(part, length, "", name, abilities)) {
      return true;
    }
    if (end == nullptr) return false;
    part = end + 1;
  }
}

}  // namespace

bool ParseTerminfo(const std::uint8_t* bytes, std::size_t count, TerminalAbilities* abilities) {
  return ParseEntry(MemoryBytes(bytes, count), abilities);
}

TerminalAbilities LookUpTerminal(const char* name, const char* const* directories,
                                 std::size_t directoryCount) {
  TerminalAbilities abilities;
  if (name == nullptr || !IsPlainFileName(name)) return abilities;
  for (std::size_t i = 0; i < directoryCount; ++i) {
    TerminalAbilities found;
    if (LookUpIn(directories[i], name, &found)) return found;
  }
  if (std::strcmp(name, "dumb") == 0) abilities.movesCursor = false;
  return abilities;
}

TerminalAbilities TerminalAbilitiesFromEnvironment() {
  TerminalAbilities abilities;
  const char* name = std::getenv("TERM");
  if (name == nullptr || !IsPlainFileName(name)) return abilities;
  TerminalAbilities found;
  const char* home = std::getenv("HOME");
  const char* list = std::getenv("TERMINFO_DIRS");
  const bool inOwn =
      LookUpIn(std::getenv("TERMINFO"), name, &found) ||
      (home != nullptr && LookUpIn(home, std::strlen(home), "/.terminfo", name, &found)) ||
      (list != nullptr && LookUpInList(list, name, &found));
  if (inOwn) return found;
  for (const char* system : {"/etc/terminfo", "/lib/terminfo", kSystemDirectory}) {
    if (LookUpIn(system, name, &found)) return found;
  }
  if (std::strcmp(name, "dumb") == 0) abilities.movesCursor = false;
  return abilities;
}

}  // namespace umova::terminal
