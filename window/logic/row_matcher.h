#pragma once

// The search's row test: whether a result row matches, for the view and the mode taken once at
// the start of a search and the search boxes' texts as they stand at every comparison.

#include <optional>
#include <string>
#include <string_view>

#include "window/logic/search_inputs.h"
#include "window/logic/value_views.h"

namespace velmora::window {

class RowMatcher {
 public:
  RowMatcher(ValueView view, SearchMode mode) : view_(view), mode_(mode) {}

  // Whether the row whose eight bytes are `bytes` (shown by CellText) matches. `searchText` is
  // the text of the search box (in mode 4 the minimum), `maximumText` that of the maximum box,
  // used in mode 4 only. The compared text is the view's cell, except: views 2 and 3 in modes
  // 1, 2 and 4 compare each half of the cell (signed, then unsigned; one half suffices, and in
  // mode 2 both must differ); view 9 in modes 1 and 2 compares the references without the
  // marker. Mode 3 finds the search text in the compared text; mode 4 tests
  // ToNumber(compared) - min >= -1e-7, then ToNumber(compared) - max <= 1e-7, with min and max
  // the runtime's numbers of the two box texts.
  //
  // Gives exactly the answer of RowMatchesCells over the row's cell texts, without making them:
  // only the compared view is formatted, in place, and the box texts are parsed again only when
  // they differ from the previous comparison's.
  bool Matches(const Bytes8& bytes, std::string_view searchText, std::string_view maximumText);

 private:
  bool Equal(const Bytes8& bytes, std::string_view searchText);
  bool Contains(const Bytes8& bytes, std::string_view searchText) const;
  bool Between(const Bytes8& bytes, std::string_view minimumText, std::string_view maximumText);
  bool InRange(double value) const;
  std::optional<bool> FloatClearlyInRange(double value) const;
  bool FloatCannotShow(const Bytes8& bytes, std::string_view searchText);

  ValueView view_;
  SearchMode mode_;
  // The box texts the parsed numbers below were made from.
  bool boundsKnown_ = false;
  std::string minimumText_, maximumText_;
  double minimum_ = 0, maximum_ = 0;
  bool searchNumberKnown_ = false;
  std::string searchNumberText_;
  double searchNumber_ = 0;
};

}  // namespace velmora::window
