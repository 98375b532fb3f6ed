/*
 * Looks up a function's size in the symbol table of the running executable. The whole ELF file is
 * read into memory, its section headers are walked to find symbol tables, and their entries are
 * searched for a function starting at the given offset. Every structure is copied out through
 * Read, which checks bounds, so a truncated image ends in an empty result.
 */
#include "support/function_extent.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace umova::test_support {

namespace {

template <class T>
bool Read(const std::vector<char>& image, std::uint64_t at, T& out) {
  // The first test keeps the unsigned subtraction from wrapping when `at` lies behind the end.
  if (at > image.size() || image.size() - at < sizeof out) return false;
  std::memcpy(&out, image.data() + at, sizeof out);
  return true;
}

}  // namespace

std::optional<std::uint64_t> FunctionSizeAt(std::uint64_t offset) {
  std::ifstream file("/proc/self/exe", std::ios::binary);
  std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  if (!Read(image, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    return std::nullopt;
  }
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    if (!Read(image, header.e_shoff + std::uint64_t{i} * header.e_shentsize, section)) break;
    // A zero entry size would keep the loop below from advancing.
    if (section.sh_type != SHT_SYMTAB || section.sh_entsize == 0) continue;
    for (std::uint64_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += section.sh_entsize) {
      Elf64_Sym symbol;
      if (!Read(image, section.sh_offset + at, symbol)) break;
      // Symbols without a size are passed over, so another name at the same address can still
      // answer.
      if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value == offset &&
          symbol.st_size != 0) {
        return symbol.st_size;
      }
    }
  }
  return std::nullopt;
}

}  // namespace umova::test_support
