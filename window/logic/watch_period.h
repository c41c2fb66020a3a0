#pragma once

// The refresh period of the watch, as the user types it.

#include <cstdint>
#include <string_view>

namespace velmora::window {

// The leading decimal number of the text truncated toward zero, kept to its low 32 bits as a
// signed value: "500" gives 500, "250.9" 250; an empty text, "abc", "0" and "-100" give 0 or
// less, which leaves the refresh stopped.
std::int32_t WatchPeriod(std::string_view text);

}  // namespace velmora::window
