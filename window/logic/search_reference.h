#pragma once

// The search's row test written the plain way: over a row's cell texts, with the runtime's text
// operations, everything made anew at every comparison. RowMatcher gives the same answers
// without making the texts; this form is what tests and benchmarks hold it against.

#include <array>
#include <string>
#include <string_view>

#include "window/logic/search_inputs.h"
#include "window/logic/value_views.h"

namespace velmora::window {

// `cells` holds the texts of views 1 to 9 as the row shows them (CellTexts).
bool RowMatchesCells(const std::array<std::string, kViewCount>& cells, ValueView view,
                     SearchMode mode, std::string_view searchText, std::string_view maximumText);

}  // namespace velmora::window
