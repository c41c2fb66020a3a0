#include "window/logic/chain_expression.h"

#include "text/replace_text.h"

namespace velmora::window {

std::string BuildChainExpression(std::string_view base, const OffsetTexts& offsets) {
  // Every wrap adds one "[" in front, so the brackets are written first and the text grows
  // only at its end.
  std::size_t levels = 0;
  while (levels < offsets.size() && !offsets[levels].empty()) ++levels;
  std::string chain(levels, '[');
  chain += base;
  for (std::size_t k = 0; k < levels; ++k) {
    chain += "]+";
    chain += offsets[k];
  }
  return chain;
}

std::string StripChainBrackets(std::string_view chain) {
  return text::ReplaceTextPairs(chain, {{"[", ""}, {"]", ""}});
}

}  // namespace velmora::window
