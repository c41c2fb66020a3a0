/*
 * Follows pointer chains in another process level by level. At each level, each chain adds its
 * next term to the pointer read before, and that level's pointer reads go out as one scattered
 * read of distinct addresses. Each chain's last term instead names the 8 bytes of its end. Results
 * return to chains through the address-sorted requests, and an end is readable only when every
 * read along its chain succeeded.
 */
#include "window/engine/chain_reads.h"

#include <algorithm>
#include <cstring>

#include "memory/address_expression.h"
#include "platform/address_space.h"
#include "platform/confirmed_reads.h"
#include "platform/page_reads.h"

namespace velmora::window {
namespace {

using platform::Address;

constexpr std::size_t kEndSize = 8;

}  // namespace

void ChainReader::Read(platform::ProcessPort& port, const platform::ProcessHandle* handle,
                       const ChainTerms& terms, std::vector<ChainEnd>& ends) {
  const std::size_t chains = terms.Chains();
  // Each chain gets a default end first, so a null handle still yields one end per chain.
  ends.assign(chains, {});
  if (handle == nullptr) return;
  running_.assign(chains, 0);
  chainOk_.assign(chains, 1);
  std::vector<Request> finals;
  finals.reserve(chains);
  std::size_t levels = 0;
  for (std::size_t c = 0; c < chains; ++c) {
    levels = std::max(levels, terms.Of(c).size());
    // No terms address 0.
    if (terms.Of(c).empty()) finals.emplace_back(0, static_cast<std::uint32_t>(c));
  }
  for (std::size_t level = 0; level < levels; ++level) {
    requests_.clear();
    for (std::size_t c = 0; c < chains; ++c) {
      const auto chain = terms.Of(c);
      if (level >= chain.size()) continue;
      const Address address = memory::AddTerm(running_[c], chain[level], handle->width);
      // A chain's last term addresses its end, read after all levels; earlier terms address
      // pointers read now. A three-term chain reads pointers at levels 0 and 1.
      auto& to = level + 1 == chain.size() ? finals : requests_;
      to.emplace_back(address, static_cast<std::uint32_t>(c));
    }
    if (!requests_.empty()) ReadPointers(port, *handle);
  }
  requests_ = std::move(finals);
  ReadFinals(port, *handle, ends);
}

void ChainReader::Distinct() {
  // Sorting puts equal addresses together, so each is read once and the walks over requests_ only
  // move d forward.
  std::ranges::sort(requests_);
  distinct_.clear();
  for (const Request& request : requests_) {
    if (distinct_.empty() || distinct_.back() != request.first) distinct_.push_back(request.first);
  }
}

void ChainReader::ReadPointers(platform::ProcessPort& port, const platform::ProcessHandle& handle) {
  Distinct();
  const auto size = static_cast<std::size_t>(handle.width);
  const Address last = platform::AddressMask(handle.width);
  buffer_.assign(distinct_.size() * kEndSize, std::byte{0});
  reads_.clear();
  // A pointer that would run past the top of the address space cannot be read; its read stays
  // unasked and its value 0.
  std::vector<std::uint32_t> readOf(distinct_.size(), ~std::uint32_t{0});
  for (std::size_t d = 0; d < distinct_.size(); ++d) {
    // Written this way the test cannot overflow: with width 4, address last - 2 is skipped since 3
    // > 2.
    if (size - 1 > last - distinct_[d]) continue;
    readOf[d] = static_cast<std::uint32_t>(reads_.size());
    reads_.push_back({distinct_[d], std::span(buffer_).subspan(d * kEndSize, size), false});
  }
  port.ReadScattered(handle, reads_);
  std::size_t d = 0;
  for (const auto& [address, chain] : requests_) {
    while (distinct_[d] != address) ++d;
    const bool ok = readOf[d] != ~std::uint32_t{0} && reads_[readOf[d]].ok;
    running_[chain] = ok ? memory::PointerValue(reads_[readOf[d]].out, handle.width) : 0;
    // A failed pointer read marks the chain failed for good; its later levels read from the 0 left
    // in running_.
    chainOk_[chain] = chainOk_[chain] && ok;
  }
}

void ChainReader::ReadFinals(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                             std::vector<ChainEnd>& ends) {
  Distinct();
  buffer_.assign(distinct_.size() * kEndSize, std::byte{0});
  reads_.clear();
  // Each end is read as its parts on one page each, so a part that fails has no readable byte.
  std::vector<std::uint32_t> firstRead(distinct_.size() + 1);
  for (std::size_t d = 0; d < distinct_.size(); ++d) {
    firstRead[d] = static_cast<std::uint32_t>(reads_.size());
    platform::AppendPageReads(distinct_[d], std::span(buffer_).subspan(d * kEndSize, kEndSize),
                              handle.width, reads_);
  }
  firstRead[distinct_.size()] = static_cast<std::uint32_t>(reads_.size());
  port.ReadScattered(handle, reads_);
  std::size_t d = 0;
  for (const auto& [address, chain] : requests_) {
    while (distinct_[d] != address) ++d;
    ChainEnd& end = ends[chain];
    std::memcpy(end.bytes.data(), buffer_.data() + d * kEndSize, kEndSize);
    bool all = chainOk_[chain] != 0;
    for (std::uint32_t r = firstRead[d]; r < firstRead[d + 1]; ++r) all = all && reads_[r].ok;
    // The bytes are copied even when the chain or a page part failed.
    end.readable = all;
  }
}

ChainEnd ReadExpressionEnd(platform::ProcessPort& port, platform::ProcessId pid,
                           std::string_view expression) {
  ChainTerms terms;
  for (const std::uint64_t term : memory::ParseAddressTerms(expression)) terms.Add(term);
  terms.EndChain();
  // Read sizes ends to the one chain even for a null handle, so front() exists.
  return platform::ReadConfirmed(port, pid, [&](const platform::ProcessHandle* handle) {
    std::vector<ChainEnd> ends;
    ChainReader().Read(port, handle, terms, ends);
    return ends.front();
  });
}

}  // namespace velmora::window
