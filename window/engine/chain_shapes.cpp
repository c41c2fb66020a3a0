/*
 * Rows with the same base and fixed offsets share one shape, so each row's ChainText carries only
 * its swept values. Of first tries Fit against the current shape. On a miss it builds a new shape
 * from this row, clearing the texts of the levels it sweeps, and then fits the row to that shape.
 */
#include "window/engine/chain_shapes.h"

namespace velmora::window {
namespace {

bool IsSwept(const ChainShape& shape, int level) {
  return shape.sweptLevels[0] == level || shape.sweptLevels[1] == level;
}

}  // namespace

std::optional<std::array<std::uint32_t, 2>> ChainShaper::Fit(const std::string& base,
                                                             const OffsetTexts& offsets) const {
  if (!shape_ || shape_->base != base) return std::nullopt;
  std::array<std::uint32_t, 2> swept{};
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string& text = offsets[static_cast<std::size_t>(level - 1)];
    // Unswept levels must match the shape as text, not by value.
    if (!IsSwept(*shape_, level)) {
      if (text != shape_->offsets[static_cast<std::size_t>(level - 1)]) return std::nullopt;
      continue;
    }
    const auto value = CanonicalOffsetValue(text);
    if (!value) return std::nullopt;
    // Slot 0 takes the value of the shape's first swept level and slot 1 the value of its second.
    swept[shape_->sweptLevels[0] == level ? 0 : 1] = *value;
  }
  return swept;
}

ChainText ChainShaper::Of(const std::string& base, const OffsetTexts& offsets) {
  if (const auto swept = Fit(base, offsets)) return ChainText(shape_, *swept);
  ChainShape shape{base, offsets, {0, 0}};
  const std::array<int, 2> levels = sweptLevels_();
  for (std::size_t s = 0; s < levels.size(); ++s) {
    const int level = levels[s];
    // Skips 0 (no level), a level out of range, and a second entry equal to the first.
    if (level < 1 || level > kLevelCount || IsSwept(shape, level)) continue;
    std::string& text = shape.offsets[static_cast<std::size_t>(level - 1)];
    // An offset with no canonical value stays as fixed text in the shape, so that level is not
    // swept.
    if (!CanonicalOffsetValue(text)) continue;
    shape.sweptLevels[s] = level;
    text.clear();
  }
  shape_ = SharedChainShape(std::move(shape));
  const auto swept = Fit(base, offsets);
  return ChainText(shape_, swept.value_or(std::array<std::uint32_t, 2>{}));
}

}  // namespace velmora::window
