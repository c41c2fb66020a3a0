// Hex byte texts and radix texts: a number that has digits in a radix (not negative, a radix
// from 2 to 93) reads back from them as itself.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "memory/hex_text.h"
#include "memory/radix_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const std::int32_t from = static_cast<std::int8_t>(input.Byte());
  const std::int32_t to = static_cast<std::int8_t>(input.Byte());
  const std::string_view text = input.Rest();
  velmora::memory::HexTextToBytes(text);
  const std::int32_t value = velmora::memory::ParseRadixText(text, from);
  velmora::memory::ConvertRadixText(text, from, to);
  if (value >= 0 && from >= 2 && from <= 93) {
    const std::string formatted = velmora::memory::FormatRadixText(value, from);
    if (velmora::memory::ParseRadixText(formatted, from) != value) std::abort();
  }
  return 0;
}
