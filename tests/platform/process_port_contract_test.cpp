// One contract, every backend: the same checks run on the in-memory backend and on the native
// backend (Linux or Windows) with the real helper targets, all holding the memory of
// target_layout.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/address_space.h"
#include "platform/in_memory/in_memory_process_port.h"
#include "platform/process_port.h"
#include "tests/support/in_memory_layout.h"
#include "tests/support/platform_printers.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_pages.h"

namespace velmora::platform {
namespace {

namespace layout = target_layout;

// A process with the layout's memory behind one backend.
class LayoutWorld {
 public:
  virtual ~LayoutWorld() = default;
  virtual std::string WhyNotReady() const = 0;  // empty when ready
  // Why this machine cannot run the world's process at all; nullopt when it can.
  virtual std::optional<std::string> CannotRunHere() const { return std::nullopt; }
  virtual ProcessPort& Port() = 0;
  virtual ProcessId Pid() const = 0;
  virtual PointerWidth Width() const = 0;
  virtual std::string Name() const = 0;
  virtual void EndProcess() = 0;
  // The process's own view of its memory, whatever the port says.
  virtual std::optional<std::vector<std::byte>> Inside(Address address, std::size_t size) = 0;
  // Whether the backend changes protections yet.
  virtual bool ChangesProtection() const = 0;

  // What the platform decides, where platforms differ:
  // One past the highest address the process can map (Windows stops 64 KiB short of 2^47, or of
  // 2 GiB for a 32-bit program).
  virtual Address SpaceEnd() const { return UserSpaceEnd(Width()); }
  // Whether the system maps memory of its own below the layout (Windows puts the process's
  // environment, heaps and stacks there).
  virtual bool SystemMapsBelowTheLayout() const { return false; }
  // Where the allocation that holds the unreadable page begins: Windows reserves address space
  // in 64 KiB granules, so the target maps the edge page and the unreadable one as one
  // allocation.
  virtual Address UnreadablePageAllocation() const { return layout::kUnreadablePage; }
  // Whether the process list comes in pid order (Windows lists in an order of its own).
  virtual bool ListsInPidOrder() const { return true; }
};

std::string TargetName(PointerWidth width) {
  return width == PointerWidth::Bits32 ? "velmora_target32" : "velmora_target64";
}

// The file name the system lists a helper target under.
std::string TargetFileName(PointerWidth width) {
#ifdef _WIN32
  return TargetName(width) + ".exe";
#else
  return TargetName(width);
#endif
}

class InMemoryWorld final : public LayoutWorld {
 public:
  explicit InMemoryWorld(PointerWidth width) : width_(width) {
    ready_ = test::AddLayoutProcess(port_, kPid, width, TargetName(width));
  }
  std::string WhyNotReady() const override { return ready_ ? "" : "layout not mapped"; }
  ProcessPort& Port() override { return port_; }
  ProcessId Pid() const override { return kPid; }
  PointerWidth Width() const override { return width_; }
  std::string Name() const override { return TargetName(width_); }
  void EndProcess() override { port_.RemoveProcess(kPid); }
  std::optional<std::vector<std::byte>> Inside(Address address, std::size_t size) override {
    return port_.Peek(kPid, address, size);
  }
  bool ChangesProtection() const override { return true; }

 private:
  static constexpr ProcessId kPid = 4242;
  InMemoryProcessPort port_;
  PointerWidth width_;
  bool ready_ = false;
};

// A real helper process, through the backend of the platform the tests run on.
class NativeWorld final : public LayoutWorld {
 public:
  explicit NativeWorld(PointerWidth width) : width_(width), target_(width) {}
  std::string WhyNotReady() const override { return target_.Ready() ? "" : target_.Error(); }
  std::optional<std::string> CannotRunHere() const override { return target_.CannotRunHere(); }
  ProcessPort& Port() override { return NativeProcessPort(); }
  ProcessId Pid() const override { return target_.Pid(); }
  PointerWidth Width() const override { return width_; }
  std::string Name() const override { return TargetFileName(width_); }
  void EndProcess() override { target_.Kill(); }
  std::optional<std::vector<std::byte>> Inside(Address address, std::size_t size) override {
    return target_.ReadMemory(address, size);
  }
  bool ChangesProtection() const override { return true; }
#ifdef _WIN32
  // The target has the width of this build, so this process's own limit is the target's.
  Address SpaceEnd() const override {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return reinterpret_cast<std::uintptr_t>(info.lpMaximumApplicationAddress) + 1;
  }
  bool SystemMapsBelowTheLayout() const override {
    return true;
  }
  Address UnreadablePageAllocation() const override {
    return layout::kEdgePage;
  }
  bool ListsInPidOrder() const override {
    return false;
  }
#endif

 private:
  PointerWidth width_;
  test::TargetProcess target_;
};

struct Backend {
  std::string name;
  std::function<std::unique_ptr<LayoutWorld>()> make;
};

void PrintTo(const Backend& backend, std::ostream* out) {
  *out << backend.name;
}

std::vector<std::byte> Bytes(std::initializer_list<unsigned> values) {
  std::vector<std::byte> bytes;
  for (const unsigned value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

std::vector<std::byte> Bytes(const std::vector<std::uint8_t>& values) {
  std::vector<std::byte> bytes;
  for (const std::uint8_t value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

class ProcessPortContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    world_ = GetParam().make();
    if (const auto whyNot = world_->CannotRunHere(); whyNot) GTEST_SKIP() << *whyNot;
    ASSERT_EQ(world_->WhyNotReady(), "");
    handle_ = Port().Open(world_->Pid());
    ASSERT_TRUE(handle_.has_value());
  }
  void TearDown() override {
    if (handle_) Port().Close(*handle_);
  }

  ProcessPort& Port() { return world_->Port(); }
  const ProcessHandle& Handle() const { return *handle_; }
  std::optional<std::vector<std::byte>> ReadThroughPort(Address address, std::size_t size) {
    std::vector<std::byte> bytes(size, std::byte{0xEE});
    if (Port().Read(Handle(), address, bytes)) return bytes;
    // A failed read leaves nothing of the memory behind.
    EXPECT_TRUE(std::ranges::all_of(bytes, [](std::byte b) { return b == std::byte{0}; }));
    return std::nullopt;
  }

  std::unique_ptr<LayoutWorld> world_;
  std::optional<ProcessHandle> handle_;
};

TEST_P(ProcessPortContract, OpenLearnsPidAndPointerWidth) {
  EXPECT_EQ(Handle().pid, world_->Pid());
  EXPECT_EQ(Handle().width, world_->Width());

  // Every open handle is a handle of its own.
  const auto second = Port().Open(world_->Pid());
  ASSERT_TRUE(second.has_value());
  Port().Close(*second);
  EXPECT_TRUE(ReadThroughPort(layout::kInt32At, 4).has_value());
}

TEST_P(ProcessPortContract, ReadsEveryPageOfTheLayout) {
  for (const auto& page : layout::TargetPages(world_->Width() == PointerWidth::Bits64)) {
    SCOPED_TRACE(page.base);
    const auto bytes = ReadThroughPort(page.base, page.bytes.size());
    if (page.access == layout::PageAccess::kNone) {
      EXPECT_FALSE(bytes.has_value());
    } else {
      EXPECT_EQ(bytes, Bytes(page.bytes));
    }
  }
}

TEST_P(ProcessPortContract, ReadsAreAllOrNothing) {
  const Address top = world_->SpaceEnd();
  struct Case {
    const char* what;
    Address address;
    std::size_t size;
    bool readable;
  };
  const Case cases[] = {
      {"last bytes before the unreadable page", layout::kUnreadablePage - 16, 16, true},
      {"running into the unreadable page", layout::kUnreadablePage - 16, 20, false},
      {"one byte on each side of the edge", layout::kUnreadablePage - 1, 2, false},
      {"inside the unreadable page", layout::kUnreadablePage + 8, 4, false},
      {"the read-only page", layout::kReadOnlyPage, 8, true},
      {"a gap", layout::kUnreadablePage + layout::kPageSize, 4, false},
      {"address zero", 0, 1, false},
      {"past the top of the address space", top - 2, 4, false},
      {"wholly above the top", top + 0x1000, 1, false},
      {"nothing at all", layout::kInt32At, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadThroughPort(c.address, c.size).has_value(), c.readable) << c.what;
  }
}

// A scattered read is the same reads made one by one, whatever their order and however many
// there are: readable, unreadable and unmapped pages, reads straddling a readable and an
// unreadable page, several on a page that failed, the top of the address space and empty reads.
TEST_P(ProcessPortContract, ScatteredReadsAreTheReadsOneByOne) {
  const Address top = world_->SpaceEnd();
  const Address unreadable = layout::kUnreadablePage;
  const Address page = layout::kPageSize;
  struct Range {
    Address address;
    std::size_t size;
  };
  const std::vector<Range> ranges = {
      {layout::kInt32At, 4},
      {unreadable - 16, 16},       // the last bytes before the unreadable page
      {unreadable - 4, 8},         // straddling into it
      {unreadable - 1, 1},         // its readable neighbour's last byte
      {unreadable + 8, 4},         // inside it
      {unreadable + 0x10, 4},      // again on it
      {unreadable + page - 4, 8},  // from it into the gap after it
      {layout::kEdgePage, page},   // the whole page before it
      {layout::kEdgePage + 1, page},
      {layout::kReadOnlyPage + page - 8, 8},
      {layout::kReadOnlyPage + page - 4, 8},  // from the read-only page on past its end
      {unreadable + page, 4},                 // a gap
      {layout::kChainBase, 8},
      {layout::kChainSecond + 0x10, 8},
      {layout::kScratchAt, 0},
      {unreadable, 0},
      {0, 1},
      {top - 4, 4},
      {top - 2, 4},  // past the top
      {top, 1},
      {top + page, 1},
      {~Address{0} - 3, 4},  // the top of a 64-bit address
      {~Address{0}, 2},      // wrapping round it
  };
  const auto expectAsOneByOne = [&](const std::vector<Range>& order) {
    std::vector<std::vector<std::byte>> buffers;
    for (const Range& range : order) buffers.emplace_back(range.size, std::byte{0xEE});
    std::vector<ScatterRead> reads;
    for (std::size_t k = 0; k < order.size(); ++k) reads.push_back({order[k].address, buffers[k]});
    const std::size_t succeeded = Port().ReadScattered(Handle(), reads);
    std::size_t expectedSucceeded = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const Range& range = order[k];
      std::vector<std::byte> alone(range.size, std::byte{0xEE});
      const bool ok = Port().Read(Handle(), range.address, alone);
      expectedSucceeded += ok ? 1 : 0;
      EXPECT_EQ(reads[k].ok, ok) << "read " << k << " at " << std::hex << range.address;
      EXPECT_EQ(buffers[k], alone) << "read " << k << " at " << std::hex << range.address;
    }
    EXPECT_EQ(succeeded, expectedSucceeded);
  };
  {
    SCOPED_TRACE("in the listed order");
    expectAsOneByOne(ranges);
  }
  // More reads than one call to the OS takes (IOV_MAX on Linux), repeats among them.
  std::vector<Range> many;
  for (int round = 0; round < 100; ++round) many.insert(many.end(), ranges.begin(), ranges.end());
  std::shuffle(many.begin(), many.end(), std::mt19937(7));
  {
    SCOPED_TRACE("many, shuffled");
    expectAsOneByOne(many);
  }
}

TEST_P(ProcessPortContract, WrittenBytesAreWhatTheProcessHolds) {
  const auto data = Bytes({0xA1, 0xB2, 0xC3});
  ASSERT_TRUE(Port().Write(Handle(), layout::kScratchAt + 1, data));

  const auto expected = Bytes({0x00, 0xA1, 0xB2, 0xC3, 0x00});
  EXPECT_EQ(world_->Inside(layout::kScratchAt, 5), expected);
  EXPECT_EQ(ReadThroughPort(layout::kScratchAt, 5), expected);
  EXPECT_TRUE(Port().Write(Handle(), layout::kScratchAt, {}));
}

TEST_P(ProcessPortContract, WritesToMemoryThatIsNotWritableAreRefusedWhole) {
  const auto data = Bytes({1, 2, 3, 4});
  struct Case {
    const char* what;
    Address address;
  };
  const Case cases[] = {
      {"the read-only page", layout::kReadOnlyPage},
      {"the unreadable page", layout::kUnreadablePage},
      {"from the edge page into the unreadable one", layout::kUnreadablePage - 2},
      {"a gap", layout::kUnreadablePage + layout::kPageSize},
      {"past the top of the address space", world_->SpaceEnd() - 2},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Port().Write(Handle(), c.address, data)) << c.what;
  }
  // Not even the writable part of a refused range changed.
  const std::vector<std::byte> edge(2, std::byte{layout::kEdgeFill});
  EXPECT_EQ(world_->Inside(layout::kUnreadablePage - 2, 2), edge);
  const std::vector<std::byte> readOnly(4, std::byte{layout::kReadOnlyFill});
  EXPECT_EQ(world_->Inside(layout::kReadOnlyPage, 4), readOnly);
}

TEST_P(ProcessPortContract, RegionsAreMappingsAndTheGapsBetweenThem) {
  const bool is64 = world_->Width() == PointerWidth::Bits64;
  const Address top = world_->SpaceEnd();
  struct Case {
    const char* what;
    Address address;
    Address base;
    Address end;
    std::uint32_t state;
    std::uint32_t protect;
    Address allocation = base;  // of committed memory
  };
  std::vector<Case> cases = {
      {"chain base", layout::kChainBase + 0x123, layout::kChainBase,
       layout::kChainBase + layout::kPageSize, region_state::kCommit, page::kReadWrite},
      {"edge page", layout::kEdgePage + 0xFFF, layout::kEdgePage, layout::kUnreadablePage,
       region_state::kCommit, page::kReadWrite},
      {"unreadable page", layout::kUnreadablePage, layout::kUnreadablePage,
       layout::kUnreadablePage + layout::kPageSize, region_state::kCommit, page::kNoAccess,
       world_->UnreadablePageAllocation()},
      {"read-only page", layout::kReadOnlyPage + 8, layout::kReadOnlyPage,
       layout::kReadOnlyPage + layout::kPageSize, region_state::kCommit, page::kReadOnly},
      {"gap between chain pages", layout::kChainBase + 0x8000,
       layout::kChainBase + layout::kPageSize, layout::kChainSecond, region_state::kFree,
       page::kNoAccess},
      {"gap after the unreadable page", layout::kUnreadablePage + layout::kPageSize,
       layout::kUnreadablePage + layout::kPageSize, layout::kReadOnlyPage, region_state::kFree,
       page::kNoAccess},
  };
  if (is64) {
    cases.push_back({"high chain, two pages in one mapping", layout::kHighTarget + 8,
                     layout::kHighBase, layout::kHighTarget + layout::kPageSize,
                     region_state::kCommit, page::kReadWrite});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto region = Port().QueryRegion(Handle(), c.address);
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->base, c.base) << ::testing::PrintToString(*region);
    EXPECT_EQ(region->base + region->size, c.end) << ::testing::PrintToString(*region);
    EXPECT_EQ(region->state, c.state);
    EXPECT_EQ(region->protect, c.protect);
    if (c.state == region_state::kCommit) {
      EXPECT_EQ(region->type, region_type::kPrivate);
      EXPECT_EQ(region->allocationBase, c.allocation);
    }
  }

  // The lowest page is never mapped: the first region is a gap from address zero, up to the
  // layout unless the system maps memory of its own below it.
  const auto lowest = Port().QueryRegion(Handle(), 0);
  ASSERT_TRUE(lowest.has_value());
  EXPECT_EQ(lowest->base, 0u);
  EXPECT_EQ(lowest->state, region_state::kFree);
  EXPECT_EQ(lowest->protect, page::kNoAccess);
  if (world_->SystemMapsBelowTheLayout()) {
    EXPECT_LE(lowest->size, layout::kChainBase);
  } else {
    EXPECT_EQ(lowest->size, layout::kChainBase);
  }

  // The last region runs up to the top of the space, and nothing lies beyond.
  const auto last = Port().QueryRegion(Handle(), top - 1);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->base + last->size, top);
  EXPECT_EQ(last->state, region_state::kFree);
  EXPECT_FALSE(Port().QueryRegion(Handle(), top).has_value());
}

TEST_P(ProcessPortContract, ProtectionChangeGovernsWrites) {
  if (!world_->ChangesProtection()) GTEST_SKIP() << "this backend does not change protections";
  ASSERT_TRUE(Port().SetProtection(Handle(), layout::kEdgePage + 0x10, 1, page::kReadOnly));
  EXPECT_FALSE(Port().Write(Handle(), layout::kEdgePage, Bytes({1})));
  const auto region = Port().QueryRegion(Handle(), layout::kEdgePage);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->protect, page::kReadOnly);
  EXPECT_EQ(region->size, layout::kPageSize);
}

TEST_P(ProcessPortContract, ProcessThatEndedFailsEveryCall) {
  world_->EndProcess();

  std::array<std::byte, 4> out{};
  EXPECT_FALSE(Port().Read(Handle(), layout::kInt32At, out));
  EXPECT_FALSE(Port().Write(Handle(), layout::kScratchAt, out));
  EXPECT_FALSE(Port().Write(Handle(), layout::kScratchAt, {}));
  EXPECT_FALSE(Port().QueryRegion(Handle(), layout::kInt32At).has_value());
  EXPECT_FALSE(Port().SetProtection(Handle(), layout::kEdgePage, 1, page::kReadOnly));
  EXPECT_FALSE(Port().Open(world_->Pid()).has_value());

  const auto list = Port().ListProcesses();
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(
      std::ranges::none_of(*list, [&](const ProcessEntry& e) { return e.pid == world_->Pid(); }));
}

// Reads confirmed once at the end of a run are the reads Read makes; once the process has ended,
// no run of them is confirmed with bytes in hand.
TEST_P(ProcessPortContract, ReadsConfirmedAtTheEndOfARun) {
  const auto reading = Port().OpenForReading(world_->Pid());
  ASSERT_TRUE(reading.has_value());
  std::array<std::byte, 4> out{};
  EXPECT_TRUE(Port().Read(*reading, layout::kInt32At, out));
  EXPECT_EQ(std::vector(out.begin(), out.end()), Bytes({0x78, 0x56, 0x34, 0x12}));
  EXPECT_FALSE(Port().Read(*reading, layout::kUnreadablePage, out));
  EXPECT_TRUE(Port().Confirm(*reading));

  world_->EndProcess();
  const bool read = Port().Read(*reading, layout::kInt32At, out);
  EXPECT_FALSE(read && Port().Confirm(*reading));
  Port().Close(*reading);
}

TEST_P(ProcessPortContract, ProcessListNamesTheTargetInPidOrder) {
  const auto list = Port().ListProcesses();
  ASSERT_TRUE(list.has_value());
  const auto entry = std::ranges::find(*list, world_->Pid(), &ProcessEntry::pid);
  ASSERT_NE(entry, list->end());
  EXPECT_EQ(entry->name, world_->Name());
  // Strictly ascending: in pid order, and no process twice.
  std::vector<ProcessId> pids;
  for (const ProcessEntry& e : *list) pids.push_back(e.pid);
  if (!world_->ListsInPidOrder()) std::ranges::sort(pids);
  EXPECT_EQ(std::ranges::adjacent_find(pids, std::ranges::greater_equal{}), pids.end());
}

template <typename World>
Backend Make(std::string name, PointerWidth width) {
  return {std::move(name), [width] { return std::make_unique<World>(width); }};
}

std::vector<Backend> Backends() {
  std::vector<Backend> backends = {Make<InMemoryWorld>("InMemory32", PointerWidth::Bits32),
                                   Make<InMemoryWorld>("InMemory64", PointerWidth::Bits64)};
#ifdef _WIN32
  // A Windows build has the helper target of its own width only.
  if (sizeof(void*) == 8) {
    backends.push_back(Make<NativeWorld>("Windows64", PointerWidth::Bits64));
  } else {
    backends.push_back(Make<NativeWorld>("Windows32", PointerWidth::Bits32));
  }
#else
  backends.push_back(Make<NativeWorld>("Linux32", PointerWidth::Bits32));
  backends.push_back(Make<NativeWorld>("Linux64", PointerWidth::Bits64));
#endif
  return backends;
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessPortContract, ::testing::ValuesIn(Backends()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace velmora::platform
