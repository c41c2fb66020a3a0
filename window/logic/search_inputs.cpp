/*
 * Checks the search boxes before a search runs and returns the first warning's text, or nullopt
 * when the boxes allow the search.
 */
#include "window/logic/search_inputs.h"

#include "window/logic/warning_texts.h"

namespace velmora::window {

std::optional<std::string> CheckSearchInputs(SearchMode mode, std::string_view searchText,
                                             std::string_view maximumText) {
  // Outside mode 4 the maximum box is never looked at.
  if (mode != SearchMode::kBetween) {
    if (searchText.empty()) return std::string(kSearchTextEmptyText);
    return std::nullopt;
  }
  // The minimum is checked first, so two empty boxes report only the minimum.
  if (searchText.empty()) return std::string(kMinimumEmptyText);
  if (maximumText.empty()) return std::string(kMaximumEmptyText);
  return std::nullopt;
}

}  // namespace velmora::window
