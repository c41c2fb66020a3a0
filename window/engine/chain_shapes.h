#pragma once

// Gives each row of a traversal its compact chain: rows whose base and unswept offsets are those
// of the row before share its shape and keep only their swept values; a row that differs (an
// edited base, a moved level) starts a new shape.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "window/logic/chain_text.h"

namespace velmora::window {

class ChainShaper {
 public:
  // `sweptLevels` gives the levels the sweep steps now (0 for none); it is asked only when a row
  // needs a new shape.
  explicit ChainShaper(std::function<std::array<int, 2>()> sweptLevels)
      : sweptLevels_(std::move(sweptLevels)) {}

  ChainText Of(const std::string& base, const OffsetTexts& offsets);

 private:
  // The row's swept values when it fits the current shape.
  std::optional<std::array<std::uint32_t, 2>> Fit(const std::string& base,
                                                  const OffsetTexts& offsets) const;

  std::function<std::array<int, 2>()> sweptLevels_;
  SharedChainShape shape_;
};

}  // namespace velmora::window
