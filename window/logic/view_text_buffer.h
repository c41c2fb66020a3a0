#pragma once

// A view text made in place, without a heap allocation, for the paths that make one text per
// row over a whole list (the search). ViewText is the same text as a std::string.

#include <array>
#include <cstddef>
#include <string_view>

#include "window/logic/value_views.h"

namespace velmora::window {

class ViewTextBuffer {
 public:
  std::string_view text() const { return {data_.data(), size_}; }

 private:
  friend void FormatView(const Bytes8& bytes, ValueView view, ViewTextBuffer& out);
  friend void FormatCell(const Bytes8& bytes, ValueView view, ViewTextBuffer& out);
  // The longest view text is view 9: the marker and three references of five digits.
  std::array<char, 40> data_{};
  std::size_t size_ = 0;
};

// Writes the text of one view by its general rule (as ViewText) into `out`.
void FormatView(const Bytes8& bytes, ValueView view, ViewTextBuffer& out);
// Writes what a cell of that view shows (as CellText) into `out`.
void FormatCell(const Bytes8& bytes, ValueView view, ViewTextBuffer& out);

}  // namespace velmora::window
