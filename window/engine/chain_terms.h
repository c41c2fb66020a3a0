#pragma once

// The terms of a row's address expression, from the texts its chain is built of. A chain of
// plain texts (no "+", no brackets, no double-byte characters) has the base and the offsets as
// its terms, each parsed once while its text stays the same; any other chain is stripped of its
// brackets and split as the expression it then is.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "window/engine/chain_reads.h"
#include "window/logic/chain_expression.h"

namespace velmora::window {

class ChainTermParser {
 public:
  // Adds the terms of the chain of base and offsets (BuildChainExpression) as one chain.
  void Add(std::string_view base, const OffsetTexts& offsets, ChainTerms& into);

 private:
  struct Parsed {
    std::string text;
    std::uint64_t value = 0;
    bool plain = true;
  };
  // The parse of a text in slot `slot` (0 the base, k level k), made anew when the text changed.
  const Parsed& Parse(std::size_t slot, std::string_view text);

  std::array<Parsed, kLevelCount + 1> parsed_{};
};

}  // namespace velmora::window
