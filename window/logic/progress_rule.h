#pragma once

// When the progress display moves: only at whole percentages, computed in double precision.

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::window {

struct ProgressDisplay {
  int position = 0;     // of the progress ring, 0 to 100
  std::string caption;  // of the percentage label, e.g. "42%"
};

// The display after row `done` of `total` is counted, or nullopt when it does not change.
// p = done / total * 100.0 in double precision; the display moves when p lies within 1e-7
// above its truncation, so rounding that leaves p just under a whole number skips it (with 100
// rows, 29%, 57% and 58% are never shown), a total with no whole percentage before the end
// (3, 7) shows only 100%, and a total of 0 never moves it.
std::optional<ProgressDisplay> ProgressAfterRow(std::int32_t done, std::int32_t total);
// The display after rows `from` + 1 to `to` are counted together: that of the last of them at
// which ProgressAfterRow moves it, or nullopt when none does.
std::optional<ProgressDisplay> ProgressAfterRows(std::int32_t from, std::int32_t to,
                                                 std::int32_t total);

}  // namespace velmora::window
