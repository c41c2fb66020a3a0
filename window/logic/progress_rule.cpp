#include "window/logic/progress_rule.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "text/to_integer.h"
#include "text/to_text.h"

namespace velmora::window {

std::optional<ProgressDisplay> ProgressAfterRow(std::int32_t done, std::int32_t total) {
  const double p = static_cast<double>(done) / static_cast<double>(total) * 100.0;
  const std::int32_t whole = text::ToInteger(p);
  // A NaN or an infinity fails the test, as does a p outside the int32 range (its truncation
  // gives INT32_MIN).
  if (!(std::fabs(p - whole) <= 1e-7)) return std::nullopt;
  // The caption shows the whole percentage: p itself may lie up to 1e-7 above it, which would
  // otherwise show as, say, "99.00000000333%" for a total of 30,000,001.
  return ProgressDisplay{whole, text::ToText(whole) + "%"};
}

std::optional<ProgressDisplay> ProgressAfterRows(std::int32_t from, std::int32_t to,
                                                 std::int32_t total) {
  for (std::int64_t done = to; done > from; --done) {
    if (auto display = ProgressAfterRow(static_cast<std::int32_t>(done), total)) return display;
  }
  return std::nullopt;
}

}  // namespace velmora::window
