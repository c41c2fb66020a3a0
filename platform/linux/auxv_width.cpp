#include "platform/linux/auxv_width.h"

#include <cstdint>
#include <cstring>

namespace velmora::platform::procfs {
namespace {

// Entry types run from 0 (the end) to a few dozen; one above this is no type.
constexpr std::uint64_t kHighestType = 0xFF;
// Every vector holds the page size (type 6), whose value is never 0.
constexpr std::uint64_t kPageSizeType = 6;

template <typename Word>
bool ReadsAsVectorOf(std::string_view auxv) {
  constexpr std::size_t kPair = 2 * sizeof(Word);
  if (auxv.size() % kPair != 0) return false;
  bool pageSize = false;
  for (std::size_t at = 0; at < auxv.size(); at += kPair) {
    Word type = 0;
    Word value = 0;
    std::memcpy(&type, auxv.data() + at, sizeof(Word));
    std::memcpy(&value, auxv.data() + at + sizeof(Word), sizeof(Word));
    if (type > kHighestType) return false;
    if (type == 0) {  // the end; only zeros after it
      return value == 0 && pageSize &&
             auxv.find_first_not_of('\0', at + kPair) == std::string_view::npos;
    }
    if (type == kPageSizeType) pageSize = value != 0;
  }
  return false;  // no end
}

}  // namespace

std::optional<PointerWidth> PointerWidthFromAuxv(std::string_view auxv) {
  const bool as64 = ReadsAsVectorOf<std::uint64_t>(auxv);
  const bool as32 = ReadsAsVectorOf<std::uint32_t>(auxv);
  if (as64 == as32) return std::nullopt;
  return as64 ? PointerWidth::Bits64 : PointerWidth::Bits32;
}

}  // namespace velmora::platform::procfs
