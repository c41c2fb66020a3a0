// What only the Windows backend shows, against a real helper process with pages at fixed
// addresses; the port contract (process_port_contract_test.cpp) covers the rest.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/process_port.h"
#include "platform/windows/open_failure.h"
#include "tests/support/target_process.h"
#include "tests/targets/target_layout.h"

namespace velmora::platform {
namespace {

namespace layout = target_layout;

std::vector<std::byte> Bytes(std::initializer_list<unsigned> values) {
  std::vector<std::byte> bytes;
  for (unsigned v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

class WindowsPortTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target_.Ready()) << target_.Error();
    auto opened = port_.Open(target_.Pid());
    ASSERT_TRUE(opened.has_value());
    handle_ = *opened;
  }
  void TearDown() override {
    if (handle_.native != 0) port_.Close(handle_);
  }

  std::optional<std::vector<std::byte>> Read(Address address, std::size_t size) {
    std::vector<std::byte> out(size, std::byte{0xCC});
    if (!port_.Read(handle_, address, out)) return std::nullopt;
    return out;
  }

  ProcessPort& port_ = NativeProcessPort();
  test::TargetProcess target_{test::TargetProcess::Widths().front()};
  ProcessHandle handle_;
};

// The system reports a region from the page of the queried address on; the port reports it whole.
TEST_F(WindowsPortTest, QueriesACommittedRegionWholeFromItsLastByte) {
  ASSERT_EQ(target_.Command("map 720000 4000 rw"), "ok");
  const auto region = port_.QueryRegion(handle_, 0x723FFF);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->base, 0x720000u);
  EXPECT_EQ(region->size, 0x4000u);
  EXPECT_EQ(region->state, region_state::kCommit);
}

TEST_F(WindowsPortTest, LiftsAProtection) {
  ASSERT_TRUE(
      port_.SetProtection(handle_, layout::kReadOnlyPage, layout::kPageSize, page::kReadWrite));
  EXPECT_EQ(port_.QueryRegion(handle_, layout::kReadOnlyPage)->protect, page::kReadWrite);
  EXPECT_TRUE(port_.Write(handle_, layout::kReadOnlyPage, Bytes({7})));
  EXPECT_EQ(Read(layout::kReadOnlyPage, 2), Bytes({7, 0x5A}));
}

TEST_F(WindowsPortTest, RefusesAProtectionOfNoRegion) {
  EXPECT_FALSE(port_.SetProtection(handle_, 0x10, layout::kPageSize, page::kReadWrite));
}

// A 32-bit build must not cut an address it cannot name down to one it can: 2^32 + the chain
// base would otherwise read the chain base.
TEST_F(WindowsPortTest, RefusesAddressesBeyondWhatThisBuildNames) {
  if (sizeof(void*) == 8) GTEST_SKIP() << "a 64-bit build names every address";
  const Address beyond = (Address{1} << 32) + layout::kChainBase;
  std::array<std::byte, 4> out{};
  EXPECT_FALSE(port_.Read(handle_, beyond, out));
  EXPECT_FALSE(port_.Write(handle_, beyond, out));
  EXPECT_FALSE(port_.QueryRegion(handle_, beyond).has_value());
  EXPECT_FALSE(port_.SetProtection(handle_, beyond, layout::kPageSize, page::kReadWrite));
}

// Reads that share pages, pages that cannot be read or are not mapped, reads over two pages and
// past the top of the space: in a batch each read gives what it gives on its own.
TEST_F(WindowsPortTest, ScatteredReadsGiveWhatSingleReadsGive) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const Address top = reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress) + 1;
  std::vector<std::pair<Address, std::size_t>> ranges;
  for (Address k = 0; k < 600; ++k) {
    ranges.emplace_back(layout::kChainThird + k * 13 % 0xFF8, 8);       // readable, shared
    ranges.emplace_back(layout::kUnreadablePage + k % 0x800, 8);        // no access, shared
    if (k % 3 == 0) ranges.emplace_back(layout::kEdgePage + 0xFFC, 8);  // into the unreadable
    if (k % 5 == 0) ranges.emplace_back(0x10000000 + k * 0x1000, 4);    // nothing mapped
  }
  ranges.emplace_back(layout::kEdgePage + 0xFF8, 8);  // the last readable bytes, alone
  ranges.emplace_back(layout::kReadOnlyPage + 0x10, 4);
  ranges.emplace_back(layout::kReadOnlyPage + 0xFFE, 2);
  ranges.emplace_back(top - 4, 8);
  ranges.emplace_back(top - 8, 4);
  ranges.emplace_back(layout::kReadOnlyPage, 0);

  std::vector<std::byte> buffer(ranges.size() * 8, std::byte{0x55});
  std::vector<ScatterRead> reads;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    reads.push_back({ranges[i].first, std::span(buffer).subspan(i * 8, ranges[i].second), false});
  }
  const std::size_t done = port_.ReadScattered(handle_, reads);
  std::size_t expectedDone = 0;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    std::vector<std::byte> single(ranges[i].second);
    const bool ok = port_.Read(handle_, ranges[i].first, single);
    expectedDone += ok ? 1 : 0;
    ASSERT_EQ(reads[i].ok, ok) << std::hex << ranges[i].first;
    ASSERT_TRUE(std::ranges::equal(reads[i].out, single)) << std::hex << ranges[i].first;
  }
  EXPECT_EQ(done, expectedDone);
  EXPECT_GT(done, 600u);
}

TEST_F(WindowsPortTest, TellsWhenItsProcessHasEnded) {
  EXPECT_FALSE(port_.IsEnding(handle_));
  target_.Kill();
  EXPECT_TRUE(port_.IsEnding(handle_));
}

TEST(WindowsPortFailureTest, DoesNotOpenAProcessThatDoesNotExist) {
  EXPECT_FALSE(NativeProcessPort().Open(0x7FFFFFF0).has_value());
  EXPECT_EQ(NativeProcessPort().WhyCannotOpen(0x7FFFFFF0), OpenFailure::kEnded);
}

// A refusal is told apart from a process that is not there: the one is mended by running
// elevated, the other by choosing another process.
TEST(WindowsOpenFailureTest, OnlyARefusedAccessIsWantOfPermission) {
  const std::pair<DWORD, OpenFailure> cases[] = {
      {ERROR_ACCESS_DENIED, OpenFailure::kNoPermission},
      {ERROR_INVALID_PARAMETER, OpenFailure::kEnded},  // the id names no process
      {ERROR_INVALID_HANDLE, OpenFailure::kEnded},
      {ERROR_NOT_ENOUGH_MEMORY, OpenFailure::kEnded},
  };
  for (const auto& [error, failure] : cases) {
    EXPECT_EQ(windows::OpenFailureOf(error), failure) << error;
  }
}

TEST(WindowsOpenFailureTest, AProcessThatLetsNoOneOpenItIsWantOfPermission) {
  ProcessPort& port = NativeProcessPort();
  test::TargetProcess target(test::TargetProcess::Widths().front());
  ASSERT_TRUE(target.Ready()) << target.Error();
  ASSERT_EQ(target.Command("deny"), "ok");
  const auto opened = port.Open(target.Pid());
  if (opened) port.Close(*opened);
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(port.WhyCannotOpen(target.Pid()), OpenFailure::kNoPermission);
}

// A handle that was never opened is refused by every operation, never passed to the system.
TEST(WindowsPortFailureTest, RefusesAHandleThatWasNeverOpened) {
  ProcessPort& port = NativeProcessPort();
  const ProcessHandle none{};
  std::array<std::byte, 4> out{};
  EXPECT_FALSE(port.Read(none, layout::kChainBase, out));
  EXPECT_FALSE(port.Write(none, layout::kScratchAt, out));
  EXPECT_FALSE(port.QueryRegion(none, layout::kChainBase).has_value());
  EXPECT_FALSE(port.SetProtection(none, layout::kChainBase, layout::kPageSize, page::kReadWrite));
  port.Close(none);
}

std::wstring Widen(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  return wide;
}

// Names are GBK texts, whatever the system's code page: the wide name is converted.
TEST(WindowsProcessNameTest, ListsANonAsciiNameInGbk) {
  const std::string helper =
      test::TargetProcess::ExecutablePath(test::TargetProcess::Widths().front());
  const std::string copy = helper.substr(0, helper.find_last_of('/') + 1) + "目标.exe";
  ASSERT_TRUE(CopyFileW(Widen(helper).c_str(), Widen(copy).c_str(), FALSE));
  {
    test::TargetProcess target(copy);
    ASSERT_TRUE(target.Ready()) << target.Error();
    const auto processes = NativeProcessPort().ListProcesses();
    ASSERT_TRUE(processes.has_value());
    const auto found = std::find_if(processes->begin(), processes->end(),
                                    [&](const ProcessEntry& e) { return e.pid == target.Pid(); });
    ASSERT_NE(found, processes->end());
    EXPECT_EQ(found->name, "\xC4\xBF\xB1\xEA.exe");
  }
  DeleteFileW(Widen(copy).c_str());
}

}  // namespace
}  // namespace velmora::platform
