#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "text/letter_case.h"

namespace velmora::text {

struct ReplaceOptions {
  // 1-based byte position where the scan begins; the bytes before it are copied unchanged.
  std::int32_t start = 1;
  // Most replacements made: nullopt or a negative count means no limit, 0 none.
  std::optional<std::int32_t> count = std::nullopt;
  LetterCase letterCase = LetterCase::kExact;
};

// `text` with occurrences of `find` replaced by `replacement`:
// - the bytes before `start` are copied unchanged (a start of 1 or less copies none); from
//   there the text is scanned from left to right;
// - where `find` occurs, `replacement` is written and the scan goes on after the occurrence, so
//   occurrences never overlap and a replacement is never scanned again;
// - elsewhere one character is copied: a byte of 0x80 or above together with the byte after
//   it, so a match never begins on the second byte of a double-byte character;
// - `count` limits the number of replacements; with LetterCase::kIgnore ASCII letters also
//   match in the other case;
// - an empty text, an empty `find` or a start past the text's last byte leave it unchanged.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        const ReplaceOptions& options = {});

struct ReplacePair {
  std::string_view find;
  std::string_view replacement;
};

// Applies ReplaceText for each pair in order, each on the result of the one before, with the
// same options; a start of 0 counts as 1. An empty find changes nothing, an empty replacement
// deletes. Unless told otherwise letters match in either case. ReplaceTextPairs(chain,
// {{"[", ""}, {"]", ""}}) turns [[A]+B]+C into A+B+C.
std::string ReplaceTextPairs(std::string_view text, std::initializer_list<ReplacePair> pairs,
                             ReplaceOptions options = {.letterCase = LetterCase::kIgnore});

}  // namespace velmora::text
