/*
 * Tells a 32-bit from a 64-bit ELF file by its first bytes: the magic must come first, then the
 * class byte after it decides the width.
 */
#include "platform/linux/elf_class.h"

namespace velmora::platform::procfs {
namespace {

constexpr std::string_view kElfMagic{
    "\x7F"
    "ELF",
    4};
constexpr std::size_t kClassAt = 4;
constexpr char kClass32 = 1;
constexpr char kClass64 = 2;

}  // namespace

std::optional<PointerWidth> PointerWidthFromElfIdent(std::string_view ident) {
  // A text no longer than the magic has no class byte, so it gives nullopt.
  if (ident.size() <= kClassAt || !ident.starts_with(kElfMagic)) return std::nullopt;
  switch (ident[kClassAt]) {
    case kClass32:
      return PointerWidth::Bits32;
    case kClass64:
      return PointerWidth::Bits64;
    default:
      return std::nullopt;
  }
}

}  // namespace velmora::platform::procfs
