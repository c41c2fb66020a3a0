#pragma once

// The search's modes and the check of its boxes before any row is examined.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::window {

enum class SearchMode : int { kEqual = 1, kNotEqual, kContains, kBetween };

// The warning (GBK text, shown under the title "警告:") for the boxes as they stand, or nullopt:
// modes 1 to 3 need the search text ("搜索内容不能为空"); mode 4 needs the minimum
// ("最小值内容不能为空") and then the maximum ("最大值内容不能为空"). A box of blanks is not empty.
std::optional<std::string> CheckSearchInputs(SearchMode mode, std::string_view searchText,
                                             std::string_view maximumText);

}  // namespace velmora::window
