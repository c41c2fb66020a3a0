#pragma once

// Many small reads served a page at a time, for a backend whose every read is a call to the
// system: the reads that fall in one page come from one read of that page. A page is readable or
// not as a whole, so each read keeps its all-or-nothing rule; a read over two pages needs both.

#include <cstddef>
#include <functional>
#include <span>

#include "platform/process_port.h"

namespace velmora::platform {

// An all-or-nothing read of out.size() bytes at `address`, as ProcessPort::Read makes it.
using RangeRead = std::function<bool(Address address, std::span<std::byte> out)>;

// Makes each element of `reads` what readRange would make it on its own (`out` all zeros when it
// fails) and returns how many succeeded. A page that two or more of them touch is read whole,
// once, neighbouring such pages together in one read while it succeeds; a read alone on its
// pages, an empty one and one longer than a page are read on their own.
std::size_t ReadPageGrouped(std::span<ScatterRead> reads, const RangeRead& readRange);

}  // namespace velmora::platform
