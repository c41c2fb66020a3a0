/*
 * Writes a row's bracketed chain text on demand from its shared shape and swept values, and reads
 * back the canonical form of a swept offset.
 */
#include "window/logic/chain_text.h"

#include "window/logic/hex_offset.h"

namespace velmora::window {

ChainText::ChainText(std::string text) : shape_(ChainShape{std::move(text), {}, {0, 0}}) {}

std::string ChainText::Text() const {
  if (!shape_) return {};
  const ChainShape& shape = *shape_;
  // Without swept levels the shape's own offsets are the text, so they are not copied.
  if (shape.sweptLevels == std::array<int, 2>{0, 0}) {
    return BuildChainExpression(shape.base, shape.offsets);
  }
  OffsetTexts offsets = shape.offsets;
  for (std::size_t s = 0; s < swept_.size(); ++s) {
    const int level = shape.sweptLevels[s];
    // Level 0 means no level. For sweptLevels {3, 0} and swept {0x1C, 0}, only level 3 becomes
    // "1C".
    if (level >= 1 && level <= kLevelCount) {
      offsets[static_cast<std::size_t>(level - 1)] = FormatHexOffset(swept_[s]);
    }
  }
  return BuildChainExpression(shape.base, offsets);
}

std::optional<std::uint32_t> CanonicalOffsetValue(std::string_view text) {
  // Rejects what FormatHexOffset never writes: an empty text, more than 8 digits, or a leading
  // zero other than "0" itself. Eight digits fit 32 bits, so the loop cannot overflow.
  if (text.empty() || text.size() > 8 || (text.size() > 1 && text.front() == '0')) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && !(c >= 'A' && c <= 'F')) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit ? c - '0' : c - 'A' + 10);
  }
  return value;
}

}  // namespace velmora::window
