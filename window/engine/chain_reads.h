#pragma once

// The eight bytes at the ends of many address expressions at once, read level by level: the
// dereferences of one level of every chain in the batch are read together, each distinct address
// once, in as few calls to the port as it allows; then the final reads the same way. Every chain
// gets exactly the bytes its own one-at-a-time evaluation gives (ProcessMemory's
// ReadBytesAtExpression with a count of 8): an unreadable pointer counts as 0 and the chain goes
// on, and an unreadable byte of the final eight is 0.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/process_port.h"
#include "window/logic/value_views.h"

namespace velmora::window {

// The parsed terms of a batch of expressions, one run of terms per chain.
class ChainTerms {
 public:
  void Clear() {
    terms_.clear();
    starts_.assign(1, 0);
  }
  void Add(std::uint64_t term) { terms_.push_back(term); }
  // Ends the current chain; the terms added since the last EndChain are its terms.
  void EndChain() { starts_.push_back(static_cast<std::uint32_t>(terms_.size())); }
  std::size_t Chains() const { return starts_.size() - 1; }
  std::span<const std::uint64_t> Of(std::size_t chain) const {
    return std::span(terms_).subspan(starts_[chain], starts_[chain + 1] - starts_[chain]);
  }

 private:
  std::vector<std::uint64_t> terms_;
  std::vector<std::uint32_t> starts_{0};
};

struct ChainEnd {
  Bytes8 bytes{};
  // Whether every pointer of the chain and all eight bytes could be read.
  bool readable = false;
};

// Reads the ends of all chains of `terms` in the open target (nullptr: a target that could not be
// opened, whose every read fails). Keeps its buffers between calls.
class ChainReader {
 public:
  void Read(platform::ProcessPort& port, const platform::ProcessHandle* handle,
            const ChainTerms& terms, std::vector<ChainEnd>& ends);

 private:
  // An address some chains read at, and the chain that asks.
  using Request = std::pair<platform::Address, std::uint32_t>;

  // Reads the pointer at every requested address (each distinct address once) and gives each
  // chain its value, 0 when unreadable.
  void ReadPointers(platform::ProcessPort& port, const platform::ProcessHandle& handle);
  // Reads the eight bytes at every requested address into the chains' ends.
  void ReadFinals(platform::ProcessPort& port, const platform::ProcessHandle& handle,
                  std::vector<ChainEnd>& ends);
  // Sorts the requests and keeps each distinct address once in distinct_.
  void Distinct();

  std::vector<Request> requests_;
  std::vector<platform::Address> distinct_;
  std::vector<std::int64_t> running_;
  std::vector<std::uint8_t> chainOk_;
  std::vector<platform::ScatterRead> reads_;
  std::vector<std::byte> buffer_;
};

// The eight bytes at the end of one address expression in the process `pid`, as the
// traversal's rows read them, and whether the whole chain could be read (a target that cannot be
// opened reads nothing).
ChainEnd ReadExpressionEnd(platform::ProcessPort& port, platform::ProcessId pid,
                           std::string_view expression);

}  // namespace velmora::window
