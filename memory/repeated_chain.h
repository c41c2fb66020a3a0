#pragma once

// The bytes at the end of an address expression, read in one call to the port when this thread
// read the same expression in the same target before. A watch reads one expression over and
// over, and its pointers seldom change between two readings: every read of the chain is then
// asked at once, at the addresses the last reading found, and the result is kept only when each
// pointer read gives what the last reading gave. Those are the very reads an evaluation one
// pointer after another makes, so the bytes are the same; when any pointer differs, the chain is
// evaluated afresh, one pointer after another.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/process_port.h"

namespace velmora::memory::detail {

// Fills `out` with the bytes at the end of `expression` in the open target: what evaluating the
// expression (an unreadable pointer counts as 0) and then ReadEachByte at its address give.
void ReadBytesAtExpressionEnd(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                              std::string_view expression, std::span<std::uint8_t> out);

}  // namespace velmora::memory::detail
