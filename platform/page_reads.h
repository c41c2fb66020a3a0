#pragma once

// A range read as its parts on one page each. Readability changes at page boundaries at the
// coarsest, so each part can be read or not as a whole, and the bytes of a range that cannot be
// read at once are the bytes of its parts.

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/address_space.h"
#include "platform/process_port.h"

namespace velmora::platform {

// Appends to `reads` one read for each page that the out.size() bytes at `address` touch, in
// address order, each into its part of `out`. Past the top of the address space of `width` the
// bytes go on at address 0.
inline void AppendPageReads(Address address, std::span<std::byte> out, PointerWidth width,
                            std::vector<ScatterRead>& reads) {
  const Address mask = AddressMask(width);
  for (std::size_t done = 0; done < out.size();) {
    const Address at = (address + done) & mask;
    const auto part =
        static_cast<std::size_t>(std::min<Address>(out.size() - done, kPageSize - at % kPageSize));
    reads.push_back({at, out.subspan(done, part), false});
    done += part;
  }
}

}  // namespace velmora::platform
