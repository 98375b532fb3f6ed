// Reading a compiled terminfo entry: the header, the boolean flags and the string offsets.
#include "platform/terminal/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace umova::terminal {

namespace {

constexpr unsigned LegacyMagic = 0432;    // numbers of 16 bits
constexpr unsigned WideMagic = 01036;     // numbers of 32 bits
constexpr std::size_t HeaderBytes = 12;

// Indices of the capabilities in the compiled tables.
constexpr std::size_t GenericFlag = 6;         // gn: a generic type such as "dumb"
constexpr std::size_t HardCopyFlag = 7;        // hc: prints on paper
constexpr std::size_t BackColourEraseFlag = 28;  // bce
constexpr std::size_t CursorAddressString = 10;  // cup

// Enough for the header, names, flags, numbers and the first string offsets of any entry.
constexpr std::size_t EntryPrefixBytes = 4096;
constexpr std::size_t MaxPath = 1024;
constexpr std::size_t MaxDirectories = 16;

unsigned Short(const std::uint8_t* bytes) { return bytes[0] | static_cast<unsigned>(bytes[1]) << 8; }

// A name that stays inside the directory it is looked up in.
bool IsPlainFileName(const char* name) {
  return name[0] != '\0' && name[0] != '.' && std::strchr(name, '/') == nullptr &&
         std::strlen(name) < MaxPath / 2;
}

bool ReadEntryPrefix(const char* path, std::uint8_t* bytes, std::size_t* count) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < EntryPrefixBytes) {
    ssize_t n = read(fd, bytes + got, EntryPrefixBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  *count = got;
  return got > 0;
}

bool LookUpIn(const char* directory, const char* name, TerminalAbilities* abilities) {
  char path[MaxPath];
  std::uint8_t bytes[EntryPrefixBytes];
  std::size_t count = 0;
  const auto first = static_cast<unsigned char>(name[0]);
  // Entries live under their first letter, or (on some systems) its hexadecimal code.
  for (int form = 0; form < 2; ++form) {
    int length = form == 0 ? std::snprintf(path, sizeof path, "%s/%c/%s", directory, first, name)
                           : std::snprintf(path, sizeof path, "%s/%02x/%s", directory, first, name);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) continue;
    if (ReadEntryPrefix(path, bytes, &count) && ParseTerminfo(bytes, count, abilities)) return true;
  }
  return false;
}

// Fixed room for the directories searched, gathered from the environment.
struct SearchPath {
  char paths[MaxDirectories][MaxPath];
  const char* pointers[MaxDirectories];
  std::size_t count = 0;

  void Add(const char* path, std::size_t length) {
    if (count == MaxDirectories || length == 0 || length >= MaxPath) return;
    std::memcpy(paths[count], path, length);
    paths[count][length] = '\0';
    pointers[count] = paths[count];
    ++count;
  }
  void Add(const char* path) { Add(path, std::strlen(path)); }
};

}  // namespace

bool ParseTerminfo(const std::uint8_t* bytes, std::size_t count, TerminalAbilities* abilities) {
  if (count < HeaderBytes) return false;
  const unsigned magic = Short(bytes);
  if (magic != LegacyMagic && magic != WideMagic) return false;
  const std::size_t namesBytes = Short(bytes + 2);
  const std::size_t flagCount = Short(bytes + 4);
  const std::size_t numberCount = Short(bytes + 6);
  const std::size_t stringCount = Short(bytes + 8);
  const std::size_t numberBytes = magic == WideMagic ? 4 : 2;
  // A count of FFFFh means "none" in old entries; anything that large is no entry of ours.
  if (namesBytes > 0x7FFF || flagCount > 0x7FFF || numberCount > 0x7FFF || stringCount > 0x7FFF) {
    return false;
  }
  const std::size_t flags = HeaderBytes + namesBytes;
  std::size_t numbers = flags + flagCount;
  if (numbers % 2 != 0) ++numbers;  // the numbers start on an even byte
  const std::size_t strings = numbers + numberCount * numberBytes;
  auto flag = [&](std::size_t index) {
    return index < flagCount && flags + index < count && bytes[flags + index] == 1;
  };
  // The string offsets needed must lie in what was read; -1 and -2 mark absent and cancelled.
  const std::size_t offset = strings + CursorAddressString * 2;
  bool cursorAddress = false;
  if (CursorAddressString < stringCount) {
    if (offset + 2 > count) return false;
    cursorAddress = Short(bytes + offset) < 0x8000;
  }
  abilities->movesCursor = cursorAddress && !flag(GenericFlag) && !flag(HardCopyFlag);
  abilities->backgroundErase = flag(BackColourEraseFlag);
  return true;
}

TerminalAbilities LookUpTerminal(const char* name, const char* const* directories,
                                 std::size_t directoryCount) {
  TerminalAbilities abilities;
  if (name == nullptr || !IsPlainFileName(name)) return abilities;
  for (std::size_t i = 0; i < directoryCount; ++i) {
    if (LookUpIn(directories[i], name, &abilities)) return abilities;
  }
  if (std::strcmp(name, "dumb") == 0) abilities.movesCursor = false;
  return abilities;
}

TerminalAbilities TerminalAbilitiesFromEnvironment() {
  static constexpr char kSystemDirectory[] = "/usr/share/terminfo";
  SearchPath search;
  if (const char* own = std::getenv("TERMINFO"); own != nullptr) search.Add(own);
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    char path[MaxPath];
    int length = std::snprintf(path, sizeof path, "%s/.terminfo", home);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof path) search.Add(path);
  }
  if (const char* dirs = std::getenv("TERMINFO_DIRS"); dirs != nullptr) {
    for (const char* part = dirs;; ++part) {
      const char* end = std::strchr(part, ':');
      std::size_t length = end == nullptr ? std::strlen(part) : static_cast<std::size_t>(end - part);
      if (length == 0) {
        search.Add(kSystemDirectory);
      } else {
        search.Add(part, length);
      }
      if (end == nullptr) break;
      part = end;
    }
  }
  for (const char* system : {"/etc/terminfo", "/lib/terminfo", kSystemDirectory}) search.Add(system);
  return LookUpTerminal(std::getenv("TERM"), search.pointers, search.count);
}

}  // namespace umova::terminal
