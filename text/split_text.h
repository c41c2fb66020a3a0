#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::text {

// Splits `text` at every occurrence of `delimiter` that begins at a character start, scanning
// from the first byte:
// - an empty text gives no pieces;
// - every delimiter ends the current piece, which may be empty ("A++B" gives A, "", B);
// - what follows the last delimiter is a piece only when it is not empty ("A+" gives A alone;
//   "+" gives one empty piece);
// - a byte of 0x80 or above takes the next byte with it, so that byte never starts a delimiter;
// - an empty delimiter gives the whole text as its one piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);

}  // namespace velmora::text
