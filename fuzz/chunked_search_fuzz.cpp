// The pattern search read in small chunks, and the same search split into small parts on a few
// threads, against the search over the whole range read at once: the same hits, for any bytes,
// pattern, chunk and part size.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "memory/byte_finder.h"
#include "memory/chunked_search.h"
#include "memory/compact_hit_list.h"
#include "memory/split_search.h"
#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"

using velmora::memory::HitAddressList;
using velmora::platform::Address;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::FuzzInput input(data, size);
  const std::size_t chunk = 1 + input.Byte() % 64;
  const std::size_t patternSize = 1 + input.Byte() % 8;
  const std::size_t part = 1 + input.Byte() % 64;
  const unsigned threads = 2 + input.Byte() % 2;
  const std::string_view rest = input.Rest();
  if (rest.size() < patternSize) return 0;
  const std::vector<std::uint8_t> pattern(rest.begin(), rest.begin() + patternSize);
  const std::string_view memory = rest.substr(patternSize);

  constexpr Address kBase = 0x10000;
  velmora::platform::InMemoryProcessPort port;
  port.AddProcess(1, velmora::platform::PointerWidth::Bits64, "fuzz");
  const std::size_t pageSize = velmora::platform::kPageSize;
  std::vector<std::byte> page((memory.size() / pageSize + 1) * pageSize);
  for (std::size_t i = 0; i < memory.size(); ++i) page[i] = static_cast<std::byte>(memory[i]);
  port.MapRegion(1, {kBase, std::move(page), velmora::platform::page::kReadWrite});
  const auto handle = port.Open(1);

  // The whole range at once, each search going on after the last hit.
  const std::vector<std::uint8_t> bytes(memory.begin(), memory.end());
  HitAddressList whole;
  for (std::size_t at = 0; at + patternSize <= bytes.size();) {
    const std::size_t found =
        velmora::memory::FindBytes(std::span(bytes).subspan(at), std::span(pattern));
    if (found == velmora::memory::kNotFound) break;
    whole.push_back(kBase + at + found);
    at += found + patternSize;
  }

  velmora::memory::detail::ChunkedSearch search(pattern, chunk);
  velmora::memory::detail::CompactHitList chunked;
  if (!search.SearchRange(port, *handle, kBase, kBase + bytes.size(), chunked) ||
      chunked.Expand() != whole) {
    std::abort();
  }
  velmora::memory::detail::SplitSearch split(
      pattern, {.chunkSize = chunk, .partSize = part, .threads = threads});
  velmora::memory::detail::CompactHitList parts;
  if (!split.SearchRange(port, *handle, kBase, kBase + bytes.size(), parts) ||
      parts.Expand() != whole) {
    std::abort();
  }
  port.Close(*handle);
  return 0;
}
