#pragma once

// The text a double-click on a result cell puts on the clipboard.

#include <string>
#include <string_view>

namespace velmora::window {

// For column 10 (UNICODE) the cell's units as numeric references without the marker (the empty
// text for an empty cell); for every other column the cell's text unchanged. Columns count
// from 1.
std::string ClipboardText(std::string_view cell, int column);

}  // namespace velmora::window
