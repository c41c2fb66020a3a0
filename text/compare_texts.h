#pragma once

#include <string_view>

namespace velmora::text {

// Compares two texts byte by byte as unsigned bytes, case-sensitive: 0 exactly when they hold
// the same bytes, -1 when `a` sorts first (a text sorts before any longer text that begins with
// it), 1 otherwise. The empty text equals "".
int CompareTexts(std::string_view a, std::string_view b);

}  // namespace velmora::text
