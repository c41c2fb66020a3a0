/*
 * Walks the text two bytes at a time, and each pair becomes one byte through ParseHexTerm.
 */
#include "memory/hex_text.h"

#include "memory/address_expression.h"
#include "memory/pending_messages.h"

namespace velmora::memory {

ByteString HexTextToBytes(std::string_view text) {
  ByteString bytes;
  // An odd length rounds up, so five bytes of text give three bytes.
  bytes.reserve((text.size() + 1) / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(ParseHexTerm(text.substr(i, 2))));
    ProcessPendingMessages();
  }
  return bytes;
}

}  // namespace velmora::memory
