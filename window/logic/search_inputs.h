#pragma once

// The search's modes, the check of its boxes before any row is examined, and the bytes a search
// copy regenerates its UNICODE cell from.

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

// Two hexadecimal digits per byte, the first the high half; a last odd byte is ignored and a
// byte that is no hex digit counts as 0. Fewer than two bytes give the empty byte string.
std::string HexDigitsToBytes(std::string_view text);

}  // namespace velmora::window
