/*
 * Turns the period box's text into a signed 32-bit period.
 */
#include "window/logic/watch_period.h"

#include "text/to_integer.h"
#include "text/to_number.h"

namespace velmora::window {

std::int32_t WatchPeriod(std::string_view text) {
  const std::int64_t truncated = text::TruncateToInt64(text::ToNumber(text));
  // Only the low 32 bits are kept: 4294967796 gives 500, and 2147483648 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(truncated));
}

}  // namespace velmora::window
