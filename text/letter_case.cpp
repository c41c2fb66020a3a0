/*
 * Upper-cases ASCII letters only where a character starts. It steps two bytes over each
 * double-byte character, so its trail byte stays as it is.
 */
#include "text/letter_case.h"

#include "text/gbk_chars.h"

namespace velmora::text {

std::string ToUpperCase(std::string_view text) {
  std::string upper(text);
  for (std::size_t pos = 0; pos < upper.size(); pos += CharWidthAt(upper, pos)) {
    if (upper[pos] >= 'a' && upper[pos] <= 'z') upper[pos] = static_cast<char>(upper[pos] - 32);
  }
  return upper;
}

}  // namespace velmora::text
