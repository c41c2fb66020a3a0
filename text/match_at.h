#pragma once

// The one comparison behind FindText and ReplaceText.

#include <cstddef>
#include <string_view>

#include "text/letter_case.h"

namespace velmora::text {

// True when `find` (not empty) stands in `text` at byte `pos`. With LetterCase::kIgnore an ASCII
// letter of `find` also matches its other case; a double-byte character of `find` (its first
// byte 0x80 or above) matches only its own two bytes, so a second byte that happens to be a
// letter is never folded.
bool MatchesAt(std::string_view text, std::size_t pos, std::string_view find,
               LetterCase letterCase);

}  // namespace velmora::text
