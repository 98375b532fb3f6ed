// The terminfo reader on arbitrary entries and names: ParseTerminfo never reads past the
// bytes it is given, and the search finds what the entries say. With the first directory
// holding an entry under the name and the second another, the look-up gives the first
// entry's abilities where they parse, else the second's, else the defaults ("dumb": no
// cursor movement); a name that is no plain file name is looked up nowhere.
//
// Input: the name's length (low 5 bits; bit 5: the entries under the first letter's
// hexadecimal code instead), the name, the first entry's length (two bytes, low first), the
// first entry, then the second entry; entries of up to 4096 bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/terminal/terminfo.h"

namespace umova::fuzz {

using namespace terminal;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t MaxEntry = 4096;

bool Same(const TerminalAbilities& a, const TerminalAbilities& b) {
  return a.movesCursor == b.movesCursor && a.backgroundErase == b.backgroundErase;
}

// The abilities that `count` bytes give, parsed from a copy of exactly their size.
bool Parse(const std::uint8_t* bytes, std::size_t count, TerminalAbilities* abilities) {
  std::unique_ptr<std::uint8_t[]> own(new std::uint8_t[count == 0 ? 1 : count]);
  if (count > 0) std::memcpy(own.get(), bytes, count);
  return ParseTerminfo(own.get(), count, abilities);
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// A scratch folder of two directories of entries, made once for the whole run.
const std::string& Scratch() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/umova-terminfo-fuzz-XXXXXX";
    Require(mkdtemp(pattern) != nullptr);
    return std::string(pattern);
  }();
  return folder;
}

// Writes the entry as `directory`/<letter or hex>/`name`; returns its path.
std::string Place(const std::string& directory, const std::string& name, bool hex,
                  const std::uint8_t* bytes, std::size_t count) {
  char letter[8];
  std::snprintf(letter, sizeof letter, hex ? "%02x" : "%c", static_cast<unsigned char>(name[0]));
  std::string folder = directory + "/" + letter;
  mkdir(directory.c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  std::string path = folder + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file != nullptr);
  Require(std::fwrite(bytes, 1, count, file) == count);
  std::fclose(file);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return -1;
  const std::size_t nameLength = data[0] & 0x1F;
  const bool hex = (data[0] & 0x20) != 0;
  if (size < 1 + nameLength + 2) return -1;
  std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
  const std::uint8_t* rest = data + 1 + nameLength;
  std::size_t left = size - 1 - nameLength - 2;
  std::size_t firstCount = (rest[0] | std::size_t{rest[1]} << 8);
  if (firstCount > left) firstCount = left;
  const std::uint8_t* first = rest + 2;
  const std::uint8_t* second = first + firstCount;
  const std::size_t secondCount = left - firstCount;
  // Entries of the size real ones have; the reader may look at no more of a longer one.
  if (firstCount > MaxEntry || secondCount > MaxEntry) return -1;

  TerminalAbilities fromFirst, fromSecond;
  const bool firstParses = Parse(first, firstCount, &fromFirst);
  const bool secondParses = Parse(second, secondCount, &fromSecond);

  const std::string directories[] = {Scratch() + "/one", Scratch() + "/two"};
  const char* const searched[] = {directories[0].c_str(), directories[1].c_str()};
  const char* asked = name.c_str();  // a zero byte in the name ends it there
  const std::string looked(asked);
  TerminalAbilities expected;
  std::string placed[2];
  if (IsPlainFileName(looked)) {
    placed[0] = Place(directories[0], looked, hex, first, firstCount);
    placed[1] = Place(directories[1], looked, hex, second, secondCount);
    if (firstParses) {
      expected = fromFirst;
    } else if (secondParses) {
      expected = fromSecond;
    } else if (looked == "dumb") {
      expected.movesCursor = false;
    }
  }
  TerminalAbilities found = LookUpTerminal(asked, searched, 2);
  for (const std::string& path : placed) {
    if (!path.empty()) unlink(path.c_str());
  }
  // Names beyond the reader's own length limit are none it looks up.
  if (looked.size() < 512) Require(Same(found, expected));
  return 0;
}

}  // namespace umova::fuzz
