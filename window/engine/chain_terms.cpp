/*
 * Adds each row's chain to a ChainTerms batch and caches each slot's parse, so a sweep that
 * changes one level reparses only that text. A chain with any text that is not plain is built as a
 * whole expression and split instead.
 */
#include "window/engine/chain_terms.h"

#include <algorithm>

#include "memory/address_expression.h"

namespace velmora::window {
namespace {

// Whether a text stays one term of its own in the chain: stripping the brackets and splitting at
// "+" leave it whole.
bool IsPlain(std::string_view text) {
  return std::ranges::none_of(text, [](char c) {
    // Any byte of 0x80 or above, which belongs to a double-byte character, makes the text not
    // plain.
    return c == '+' || c == '[' || c == ']' || static_cast<unsigned char>(c) >= 0x80;
  });
}

}  // namespace

const ChainTermParser::Parsed& ChainTermParser::Parse(std::size_t slot, std::string_view text) {
  Parsed& parsed = parsed_[slot];
  if (parsed.text != text) {
    parsed.text.assign(text);
    parsed.value = memory::ParseHexTerm(text);
    parsed.plain = IsPlain(text);
  }
  return parsed;
}

void ChainTermParser::Add(std::string_view base, const OffsetTexts& offsets, ChainTerms& into) {
  std::size_t levels = 0;
  while (levels < offsets.size() && !offsets[levels].empty()) ++levels;
  bool plain = Parse(0, base).plain;
  // Stops parsing at the first text that is not plain, because the whole chain then takes the
  // other path.
  for (std::size_t k = 0; k < levels && plain; ++k) plain = Parse(k + 1, offsets[k]).plain;
  if (plain) {
    into.Add(parsed_[0].value);
    for (std::size_t k = 0; k < levels; ++k) into.Add(parsed_[k + 1].value);
  } else {
    const std::string chain = BuildChainExpression(base, offsets);
    for (const std::uint64_t term : memory::ParseAddressTerms(StripChainBrackets(chain))) {
      into.Add(term);
    }
  }
  // Closes the chain even when it got no terms, so chain k of the batch stays row k.
  into.EndChain();
}

}  // namespace velmora::window
