/*
 * Tests one row against its ready-made cell texts. It picks the searched view's cell, splits views
 * 2 and 3 into their halves outside mode 3, and rebuilds view 9's reference text outside mode 4.
 * It then compares by mode. Every split, conversion and parse of a bound is redone at each call,
 * and nothing is kept between rows.
 */
#include "window/logic/search_reference.h"

#include <vector>

#include "text/find_text.h"
#include "text/numeric_ref_text.h"
#include "text/replace_text.h"
#include "text/split_text.h"
#include "text/to_number.h"

namespace velmora::window {
namespace {

// The cell's units converted to numeric-reference text again, the marker kept or removed.
std::string UnicodeCompared(const std::string& cell, bool keepMarker) {
  // View 9 is compared as the cell converted to 16-bit units and back to references, not as the
  // cell itself.
  std::string refs = text::Utf16ToNumericRefText(text::TextToUtf16(cell));
  if (keepMarker) return refs;
  return text::ReplaceText(refs, text::kNumericRefMarker, "",
                           {.letterCase = text::LetterCase::kIgnore});
}

bool InRange(std::string_view compared, std::string_view minimumText,
             std::string_view maximumText) {
  const double value = text::ToNumber(compared);
  // The negated test also fails a NaN difference. Value 5 with minimum "5.00000005" gives -5e-8,
  // which passes.
  if (!(value - text::ToNumber(minimumText) >= -1e-7)) return false;
  return value - text::ToNumber(maximumText) <= 1e-7;
}

}  // namespace

bool RowMatchesCells(const std::array<std::string, kViewCount>& cells, ValueView view,
                     SearchMode mode, std::string_view searchText, std::string_view maximumText) {
  // View v is element v - 1, so view 1 is at index 0.
  const std::string& cell = cells[static_cast<std::size_t>(view) - 1];
  const bool halves = (view == ValueView::kTwoBytes || view == ValueView::kFourBytes) &&
                      mode != SearchMode::kContains;
  if (halves) {
    std::vector<std::string> pieces = text::SplitText(cell, "|");
    // Padding to two pieces makes both indexes exist whatever the split gave. Any piece after the
    // second is ignored.
    pieces.resize(2);
    switch (mode) {
      case SearchMode::kEqual:
        // With the cell "-1|65535", the search text "65535" matches through the unsigned half.
        return pieces[0] == searchText || pieces[1] == searchText;
      case SearchMode::kNotEqual:
        return pieces[0] != searchText && pieces[1] != searchText;
      // Only mode 4 reaches here, since mode 3 never takes halves.
      default:
        return InRange(pieces[0], searchText, maximumText) ||
               InRange(pieces[1], searchText, maximumText);
    }
  }
  std::string compared = cell;
  if (view == ValueView::kUnicode && mode != SearchMode::kBetween) {
    // Mode 3 keeps the marker; modes 1 and 2 drop it.
    compared = UnicodeCompared(cell, mode == SearchMode::kContains);
  }
  switch (mode) {
    case SearchMode::kEqual:
      return compared == searchText;
    case SearchMode::kNotEqual:
      return compared != searchText;
    case SearchMode::kContains:
      return text::FindText(compared, searchText) != -1;
    case SearchMode::kBetween:
      return InRange(compared, searchText, maximumText);
  }
  return false;
}

}  // namespace velmora::window
