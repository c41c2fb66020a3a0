// The nine value views of a row's eight bytes and the search's row test. Differential: the row
// test that formats only what it compares answers as the reference over all nine cell texts.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "window/logic/row_matcher.h"
#include "window/logic/search_reference.h"
#include "window/logic/value_views.h"

using namespace velmora::window;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const auto view = static_cast<ValueView>(1 + input.Byte() % kViewCount);
  const auto mode = static_cast<SearchMode>(1 + input.Byte() % 4);
  Bytes8 bytes{};
  for (std::uint8_t& byte : bytes) byte = input.Byte();
  const std::string_view searchText = input.Text();
  const std::string_view maximumText = input.Text();

  const auto cells = CellTexts(bytes);
  CopiedCellText(bytes, view);
  RowMatcher matcher(view, mode);
  if (matcher.Matches(bytes, searchText, maximumText) !=
      RowMatchesCells(cells, view, mode, searchText, maximumText)) {
    std::abort();
  }
  return 0;
}
