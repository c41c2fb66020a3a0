#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::text {

// n blanks; the empty text for n below 1.
std::string BlankText(std::int32_t n);

// n zero bytes; the empty byte string for n of 0 or less.
std::vector<std::byte> BlankBytes(std::int32_t n);

}  // namespace velmora::text
