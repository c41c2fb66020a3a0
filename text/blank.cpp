/*
 * Builds n spaces or n zero bytes. Any n below 1, including a negative one, gives an empty result.
 */
#include "text/blank.h"

namespace velmora::text {

std::string BlankText(std::int32_t n) {
  return n < 1 ? std::string() : std::string(static_cast<std::size_t>(n), ' ');
}

std::vector<std::byte> BlankBytes(std::int32_t n) {
  return n < 1 ? std::vector<std::byte>() : std::vector<std::byte>(static_cast<std::size_t>(n));
}

}  // namespace velmora::text
