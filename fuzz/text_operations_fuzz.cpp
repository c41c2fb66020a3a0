// The runtime's text operations on GBK bytes.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "text/find_text.h"
#include "text/full_width.h"
#include "text/numeric_ref_text.h"
#include "text/replace_text.h"
#include "text/split_text.h"
#include "text/to_integer.h"
#include "text/to_number.h"
#include "text/to_text.h"

using namespace velmora::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  // The start position is a signed byte, from -128 to 127.
  const std::int32_t start = static_cast<std::int8_t>(input.Byte());
  const std::string_view find = input.Text();
  const std::string_view replacement = input.Text();
  const std::string_view text = input.Rest();

  const std::int32_t at = FindText(text, find, start);
  // FindText answers -1 or a 1-based position that lies within the text, whatever the start.
  if (at != -1 && (at < 1 || static_cast<std::size_t>(at) > text.size())) std::abort();
  ReplaceText(text, find, replacement);
  const auto pieces = SplitText(text, find);
  // Splitting never makes a piece longer than the whole text.
  for (const std::string& piece : pieces) {
    if (piece.size() > text.size()) std::abort();
  }
  FoldFullWidth(text);
  // From here the results are discarded; the calls only have to return.
  ToInteger(text);
  ToText(ToNumber(text));
  NumericRefTextToUtf16(text);
  TextToDisplayUnicode(text);
  // The text's bytes are taken as UTF-16 units, so an odd length leaves a trailing half unit.
  Utf16ToNumericRefText(std::as_bytes(std::span(text.data(), text.size())));
  return 0;
}
